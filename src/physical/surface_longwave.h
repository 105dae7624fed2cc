// Longwave exchange of the physical scheme's water surface, W/m2 positive into the water:
// the atmosphere over the sky view V, with the clear-sky emissivity of Brutsaert's form
// 1.72 (e_a / T_a)^(1/7) raised by cloud (1 + 0.22 C^2) and capped at 0.96 (e_a in kPa,
// T_a in K); the banks and vegetation over 1 - V, at air temperature with emissivity
// 0.96; both absorbed with the water's emissivity 0.97 (Kirchhoff), and the water
// emitting 0.97 sigma T_w^4.
#pragma once

namespace calvora {

inline constexpr double kWaterEmissivity = 0.97;
inline constexpr double kBankEmissivity = 0.96;

// The atmosphere's emissivity at air temperature (degrees Celsius), relative humidity
// (percent) and cloud cover (0 .. 1).
double atmosphericEmissivity(double airTemperature, double relativeHumidity, double cloudCover);

// A black body's emission sigma (T + 273.15)^4 at T degrees Celsius, W/m2.
double blackBodyEmission(double celsius);

// The net longwave of a water surface at waterTemperature (degrees Celsius) seeing the
// sky view skyView (0 .. 1) under an atmosphere of that emissivity whose air emits
// airEmission (blackBodyEmission of the air temperature, formed once for every node).
double surfaceLongwave(double emissivity, double airEmission, double waterTemperature, double skyView);

}  // namespace calvora
