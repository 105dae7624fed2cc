// A closed range of values, an infinite end being no limit: what an input column or a
// configuration attribute may hold where the run reads it.
#pragma once

#include <cmath>
#include <limits>

namespace calvora {

struct ValueRange {
  double lowest = -std::numeric_limits<double>::infinity();
  double highest = std::numeric_limits<double>::infinity();
  bool contains(double value) const { return value >= lowest && value <= highest; }
  bool limits() const { return std::isfinite(lowest) || std::isfinite(highest); }
};

inline constexpr double kUnbounded = std::numeric_limits<double>::infinity();

}  // namespace calvora
