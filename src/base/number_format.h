// Number text of the result files and of console numbers: the default stream form
// (general notation, 6 significant digits, "inf", "-inf", "nan", "-nan").
#pragma once

#include <string>

namespace calvora {

// Writes the text of value into buffer (at least 32 bytes); returns its length.
int formatNumber(double value, char* buffer);

std::string numberText(double value);

}  // namespace calvora
