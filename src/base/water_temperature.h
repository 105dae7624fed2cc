// The water temperatures a river can have, degrees C: from supercooled water at -5 to
// boiling at 100. An input temperature outside is refused before the run, a result
// temperature outside ends the run (base/result_check.h), and an observed one outside is
// not compared (a no-data code such as -9999).
#pragma once

namespace calvora {

inline constexpr double kLowestWaterTemperature = -5.0;
inline constexpr double kHighestWaterTemperature = 100.0;

// False for NaN too.
inline bool isWaterTemperature(double celsius) {
  return celsius >= kLowestWaterTemperature && celsius <= kHighestWaterTemperature;
}

}  // namespace calvora
