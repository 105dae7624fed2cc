// The physical parameters of the program's command line: after the configuration,
// "--set NAME=VALUE" and "--parameters FILE" (each may repeat; a later one overrides an
// earlier one), applied on top of the inputs of a methodology-4 run. Other arguments
// after the configuration that do not start with "--" are ignored, as they always were.
#pragma once

#include <string>
#include <vector>

#include "physical/physical_parameters.h"

namespace calvora {

// The parameters of arguments (those after the configuration path), in their order.
// An unknown option, an option without its value and every refusal of the parameter
// file and assignment readers throw InputError.
PhysicalParameters parametersOfArguments(const std::vector<std::string>& arguments);

}  // namespace calvora
