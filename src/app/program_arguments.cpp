/*
 * Turns the arguments after the configuration path into one set of physical parameters, changed in
 * place from left to right, so the order of the arguments decides which value stays.
 */
#include "app/program_arguments.h"

#include "base/input_error.h"
#include "physical/physical_parameter_file.h"

namespace calvora {

PhysicalParameters parametersOfArguments(const std::vector<std::string>& arguments) {
  PhysicalParameters parameters;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (!argument.starts_with("--")) continue;
    std::string option = argument;
    std::string value;
    bool hasValue = false;
    // Only the first equals sign splits: --set=NAME=VALUE gives the option --set and the value
    // NAME=VALUE.
    if (const std::size_t equals = argument.find('='); equals != std::string::npos) {
      option = argument.substr(0, equals);
      value = argument.substr(equals + 1);
      hasValue = true;
    }
    if (option != "--set" && option != "--parameters") {
      throw InputError("unknown option " + option + "; after the configuration the program takes --set NAME=VALUE "
                       "and --parameters FILE.");
    }
    if (!hasValue) {
      if (i + 1 >= arguments.size()) {
        throw InputError(option + (option == "--set" ? " needs NAME=VALUE." : " needs a file name."));
      }
      // The next argument is the value even if it starts with "--"; stepping i keeps it from being
      // read again as an option.
      value = arguments[++i];
    }
    if (option == "--set") {
      parseParameterAssignment(value, "--set " + value, parameters);
    } else {
      readParameterFile(value, parameters);
    }
  }
  return parameters;
}

}  // namespace calvora
