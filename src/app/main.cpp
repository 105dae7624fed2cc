// Entry point: starts the run log, obtains the configuration path, loads the inputs,
// runs the simulation and waits for a key press. Exit status 1 after a run, 2 after
// a run that could not be carried out.
#include <exception>
#include <iostream>
#include <string>

#include "app/large_pages.h"
#include "app/run_log.h"
#include "app/run_simulation.h"
#include "inputs/model_inputs.h"

int main(int argc, char** argv) {
  using namespace calvora;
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

  try {
    ModelInputs inputs = loadModelInputs(configPath);
    runSimulation(inputs);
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
  return 1;
}
