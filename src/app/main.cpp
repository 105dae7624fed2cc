// Entry point: starts the run log, obtains the configuration path, loads the inputs,
// runs the simulation and waits for a key press when standard input is a terminal.
// Exit status 1 after a run that completed and wrote every result file; 2 after every
// other ending (a refused run, one refused because another run holds its working or
// output folder, one stopped by a signal, the length-check stop, a wrong methodology
// code, a result file not written); 0 after --help, -h and --version, which print
// their text and nothing else.
#include <exception>
#include <iostream>
#include <string>
#include <string_view>

#include <unistd.h>

#include "app/folder_lock.h"
#include "app/large_pages.h"
#include "app/program_text.h"
#include "app/run_simulation.h"
#include "base/run_log.h"
#include "base/termination.h"
#include "inputs/model_inputs.h"
#include "inputs/run_folders.h"
#include "markup/config_warnings.h"

int main(int argc, char** argv) {
  using namespace calvora;
  if (argc > 1) {
    const std::string_view argument = argv[1];
    if (argument == "--help" || argument == "-h" || argument == "--version") {
      std::cout << (argument == "--version" ? kVersionText : kHelpText);
      return 0;
    }
  }
  adviseLargePagesForHeap();
  installTerminationHandlers();
  // The log is locked before it is emptied: a refused run leaves the other run's log whole.
  const WorkingFolderLock workingFolder = lockWorkingFolder();
  if (!workingFolder.refusal.empty()) {
    std::cout << "Simulation could not be run. " << workingFolder.refusal << '\n';
    return 2;
  }
  if (!workingFolder.warning.empty()) std::cout << workingFolder.warning << '\n';
  startRunLog();
  reportTerminationInRunLog();

  std::string configPath;
  if (argc > 1) {
    configPath = argv[1];
  } else {
    appendLogText("Please specify the path of the configuration file needed to run simulation.\n");
    std::cout << "Please specify the path of the configuration file" << '\n';
    std::getline(std::cin, configPath);
  }

  RunEnding ending = RunEnding::completed;
  try {
    ConfigFile config(configPath);
    reportConfigurationWarnings(config);
    checkRunFolders(config);
    ModelInputs inputs = readModelInputs(std::move(config));
    {
      const FolderLock outputFolder = lockOutputFolder(inputs.config.outputFolder());
      ending = runSimulation(inputs);
    }
    endQuietlyOnTermination(ending == RunEnding::completed ? 1 : 2);
    std::cout << '\n' << "Hit any key and then press enter to close." << '\n';
    if (isatty(STDIN_FILENO) == 1) std::cin.get();  // a batch run's input may never deliver a line
  } catch (const std::exception& error) {
    appendLogText(std::string("Simulation could not be run. ") + error.what());
    std::cout << "Simulation could not be run. " << error.what() << '\n';
    return 2;
  } catch (...) {
    appendLogText("Simulation could not be run. ");
    std::cout << "Simulation could not be run." << '\n';
    return 2;
  }
  return ending == RunEnding::completed ? 1 : 2;
}
