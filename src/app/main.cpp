// Entry point: starts the run log, obtains the configuration path, loads the inputs,
// runs the simulation and waits for a key press. Exit status 1 after a run that
// completed and wrote every result file, 2 after every other ending, 0 after --help,
// -h and --version (which print their text and nothing else).
#include <exception>
#include <iostream>
#include <string>
#include <string_view>

#include "app/large_pages.h"
#include "app/program_text.h"
#include "app/run_log.h"
#include "app/run_simulation.h"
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
  startRunLog();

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
    ending = runSimulation(inputs);
    std::cout << '\n' << "Hit any key and then press enter to close." << '\n';
    std::cin.get();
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
