// The texts of "calvora --help" and "calvora --version".
#pragma once

#include <string>
#include <string_view>

namespace calvora {

// The usage, the physical parameters and the configuration attributes (from their
// tables) and the exit statuses.
std::string helpText();
extern const std::string_view kVersionText;

}  // namespace calvora
