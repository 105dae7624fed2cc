// Truncation of a real toward zero to a 32-bit integer, defined for every input:
// values beyond the 32-bit range saturate, NaN gives 0.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace calvora {

inline int32_t truncateToInt32(double value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (value <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

}  // namespace calvora
