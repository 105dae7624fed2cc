// Properties of water that the heat balance of every legacy scheme uses.
#pragma once

namespace calvora {

inline constexpr double kWaterDensity = 1000.0;       // kg/m3
inline constexpr double kWaterSpecificHeat = 4182.0;  // J/(kg K)
// J/(m3 K); the product is exact, 4182000.
inline constexpr double kWaterHeatCapacity = kWaterDensity * kWaterSpecificHeat;

}  // namespace calvora
