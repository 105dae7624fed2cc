// The texts of "calvora --help" and "calvora --version".
#pragma once

#include <string>
#include <string_view>

namespace calvora {

// The usage, the physical parameters (from their table) and the exit statuses.
std::string helpText();
extern const std::string_view kVersionText;

}  // namespace calvora
