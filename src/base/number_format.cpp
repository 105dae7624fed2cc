#include "base/number_format.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace calvora {

namespace {

// Powers of ten that doubles hold exactly.
constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10};

int formatExactly(double value, char* buffer) {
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

// The six significant digits of magnitude (1e-4 <= magnitude < 1e6) and the decimal
// exponent of the first, rounded as printf rounds the exact binary value. Returns
// false where the scaled magnitude lies too near a rounding tie for the one rounding
// of the product to decide it, or where the text needs the exponent form.
bool sixDigits(double magnitude, uint32_t& digits, int& exponent) {
  exponent = 5;
  while (exponent > -4 && magnitude < (exponent >= 0 ? kPowersOfTen[exponent] : 1.0 / kPowersOfTen[-exponent]))
    --exponent;
  // magnitude × 10^(5 − exponent) is in [1e5, 1e6) but for the inexact thresholds
  // below 1; the product is exact to half a unit in the last place (< 6e-11 here).
  const double scaled = magnitude * kPowersOfTen[5 - exponent];
  double whole = std::floor(scaled);
  const double fraction = scaled - whole;
  if (std::fabs(fraction - 0.5) < 1e-9) return false;
  if (fraction > 0.5) whole = whole + 1.0;
  if (whole < 100000.0) return false;
  if (whole >= 1000000.0) {
    whole = 100000.0;
    exponent = exponent + 1;
  }
  if (exponent > 5) return false;
  digits = static_cast<uint32_t>(whole);
  return true;
}

}  // namespace

int formatNumber(double value, char* buffer) {
  const double magnitude = std::fabs(value);
  uint32_t digits = 0;
  int exponent = 0;
  if (!(magnitude >= 1e-4 && magnitude < 999999.5) || !sixDigits(magnitude, digits, exponent)) {
    return formatExactly(value, buffer);
  }
  char text[6];
  for (int k = 5; k >= 0; --k) {
    text[k] = static_cast<char>('0' + digits % 10);
    digits /= 10;
  }
  int significant = 6;
  while (significant > 1 && text[significant - 1] == '0') --significant;

  char* out = buffer;
  if (value < 0) *out++ = '-';
  if (exponent >= 0) {
    const int integerDigits = exponent + 1;
    std::memcpy(out, text, static_cast<std::size_t>(integerDigits));
    out += integerDigits;
    if (significant > integerDigits) {
      *out++ = '.';
      std::memcpy(out, text + integerDigits, static_cast<std::size_t>(significant - integerDigits));
      out += significant - integerDigits;
    }
  } else {
    *out++ = '0';
    *out++ = '.';
    for (int k = exponent + 1; k < 0; ++k) *out++ = '0';
    std::memcpy(out, text, static_cast<std::size_t>(significant));
    out += significant;
  }
  return static_cast<int>(out - buffer);
}

std::string numberText(double value) {
  char buffer[32];
  int length = formatNumber(value, buffer);
  return std::string(buffer, static_cast<std::size_t>(length));
}

}  // namespace calvora
