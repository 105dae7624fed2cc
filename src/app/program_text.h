// The texts of "calvora --help" and "calvora --version".
#pragma once

#include <string_view>

namespace calvora {

extern const std::string_view kHelpText;
extern const std::string_view kVersionText;

}  // namespace calvora
