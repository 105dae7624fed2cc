// Entry point: starts the run log, obtains the configuration path (and, after it, the
// physical parameters of --set and --parameters), loads the inputs, runs the simulation
// and waits for a key press when standard input is a terminal.
// Exit status 1 after a run of codes 1-3 that completed and wrote every result file (the
// earlier tool's status, kept for its scripts), 0 after such a run of code 4 (so that
// commands chain); 2 after every other ending (a refused run, one refused because
// another run holds its working or output folder, one stopped by a signal, the
// length-check stop, a wrong methodology code, a result file or the log not written,
// an allocation that failed); 0 after --help, -h and --version, which print
// their text and nothing else. Every message goes through the one reporter made here.
#include <algorithm>
#include <exception>
#include <iostream>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "app/console_log_reporter.h"
#include "app/folder_lock.h"
#include "app/large_pages.h"
#include "app/program_arguments.h"
#include "app/program_text.h"
#include "app/run_simulation.h"
#include "base/run_log.h"
#include "base/termination.h"
#include "inputs/model_inputs.h"
#include "inputs/run_folders.h"
#include "markup/config_warnings.h"
#include "model/memory_estimate.h"
#include "model/run_settings.h"

int main(int argc, char** argv) {
  using namespace calvora;
  ConsoleLogReporter reporter;
  if (argc > 1) {
    const std::string_view argument = argv[1];
    if (argument == "--help" || argument == "-h" || argument == "--version") {
      reporter.console(argument == "--version" ? std::string(kVersionText) : helpText());
      return 0;
    }
  }
  adviseLargePagesForHeap();
  installTerminationHandlers();
  // The log is locked before it is emptied: a refused run leaves the other run's log whole.
  const WorkingFolderLock workingFolder = lockWorkingFolder();
  if (!workingFolder.refusal.empty()) {
    reporter.console("Simulation could not be run. " + workingFolder.refusal + "\n");
    return 2;
  }
  if (!workingFolder.warning.empty()) reporter.console(workingFolder.warning + "\n");
  if (workingFolder.logUnwritable) reporter.logKnownUnwritable();  // said in the warning
  reporter.startLog();
  reportTerminationInRunLog();

  std::string configPath;
  if (argc > 1) {
    configPath = argv[1];
  } else {
    reporter.logText("Please specify the path of the configuration file needed to run simulation.\n");
    reporter.console("Please specify the path of the configuration file\n");
    std::getline(std::cin, configPath);
  }

  int status = 2;
  try {
    const PhysicalParameters parameters =
        parametersOfArguments(std::vector<std::string>(argv + std::min(argc, 2), argv + argc));
    ConfigFile config(configPath);
    reportConfigurationWarnings(config, reporter);
    requireWholeNumbersInRange(config);
    checkRunFolders(config);
    ModelInputs inputs = readModelInputs(std::move(config), reporter);
    const int completedStatus = completedRunStatus(readRunSettings(inputs.config).methodology);
    RunEnding ending = RunEnding::completed;
    {
      const FolderLock outputFolder = lockOutputFolder(inputs.config.outputFolder(), reporter);
      ending = runSimulation(inputs, reporter, parameters);
    }
    // A run whose log could not be kept whole has not ended as its log says.
    status = ending == RunEnding::completed && !reporter.logFailed() ? completedStatus : 2;
    endQuietlyOnTermination(status);
    reporter.console("\nHit any key and then press enter to close.\n");
    if (isatty(STDIN_FILENO) == 1) std::cin.get();  // a batch run's input may never deliver a line
  } catch (const std::bad_alloc&) {  // before the run's estimate; the run's own are named by runSimulation
    const std::string refusal = "Simulation could not be run. " + outOfMemoryText(std::nullopt, processMemoryLimits());
    reporter.logText(refusal);
    reporter.console(refusal + "\n");
    return 2;
  } catch (const std::exception& error) {
    const std::string refusal = std::string("Simulation could not be run. ") + error.what();
    reporter.logText(refusal);
    reporter.console(refusal + "\n");
    return 2;
  } catch (...) {
    reporter.logText("Simulation could not be run. ");
    reporter.console("Simulation could not be run.\n");
    return 2;
  }
  return status;
}
