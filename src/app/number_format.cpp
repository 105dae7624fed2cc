/*
 * Turns a double into text of six significant digits, either into a caller's buffer or as a
 * string.
 */
#include "app/number_format.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace calvora {

// The buffer must offer 32 bytes. No terminating zero is written, so callers must use the returned
// length.
int formatNumber(double value, char* buffer) {
  if (std::isnan(value)) {
    const char* text = std::signbit(value) ? "-nan" : "nan";
    std::size_t length = std::strlen(text);
    std::memcpy(buffer, text, length);
    return static_cast<int>(length);
  }
  // to_chars with a precision gives printf's %.6g text, infinities as "inf"/"-inf".
  auto result = std::to_chars(buffer, buffer + 32, value, std::chars_format::general, 6);
  return static_cast<int>(result.ptr - buffer);
}

std::string numberText(double value) {
  char buffer[32];
  int length = formatNumber(value, buffer);
  return std::string(buffer, static_cast<std::size_t>(length));
}

}  // namespace calvora
