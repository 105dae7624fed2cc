// Warnings about configuration values that the positional reading accepts but that
// are probably not what was meant: a value written without double quotes (which
// shifts every later attribute of its element) and a quoted number followed by other
// characters ("15,0" reads as 15). The reading itself is unchanged.
#pragma once

#include <string>
#include <vector>

#include "base/reporter.h"
#include "markup/config_file.h"

namespace calvora {

// One line per finding, "Warning: configuration element <name>, attribute <n> ...".
std::vector<std::string> configurationWarnings(const ConfigFile& config);

// Throws InputError naming the element, attribute and text when a whole-number value
// (a date, an hour, a method code, a count) lies beyond 32 bits: atoi would wrap it
// (start date 2147483648 would read as -2147483648).
void requireWholeNumbersInRange(const ConfigFile& config);

// Writes the warnings to the console and the log, each as one line on both.
void reportConfigurationWarnings(const ConfigFile& config, Reporter& reporter);

}  // namespace calvora
