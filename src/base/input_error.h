// The one exception type of a run that cannot be carried out: a missing or short
// input, a value outside the model's limits. The entry point reports it as
// "Simulation could not be run. " + what() and ends with exit status 2.
#pragma once

#include <stdexcept>
#include <string>

namespace calvora {

class InputError : public std::runtime_error {
 public:
  explicit InputError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace calvora
