// Evaporation and sensible heat of the physical scheme's water surface, both through the
// same aerodynamic resistance r_a (s/m) of the wind at 2 m, so that their ratio is the
// Bowen ratio at every node and instant:
//   latent heat   -rho_a c_p (e_s(T_w) - e_a) / (gamma r_a)
//   sensible heat  rho_a c_p (T_a - T_w) / r_a
// (W/m2, positive into the water), e_s the saturation vapour pressure (kPa, Tetens),
// e_a = relative humidity x e_s(T_a), gamma the psychrometric constant at the ground
// elevation (kPa/K), r_a = 245 / (a u_2 + b) with the wind function's a and b (below;
// physical/physical_parameters.h can change them). The wind
// measured at height z is brought to 2 m by the logarithmic profile (FAO-56 eq. 47):
// u_2 = u_z 4.87 / ln(67.8 z - 5.42), its 4.87 being ln(67.8 x 2 - 5.42) = 4.8689.
#pragma once

namespace calvora {

// The wind function of the aerodynamic resistance r_a = 245 / (a u_2 + b) (s/m, wind in
// m/s): Penman's coefficients, which the parameters of a run can change.
inline constexpr double kResistanceScale = 245.0;
inline constexpr double kWindFunctionA = 0.54;
inline constexpr double kWindFunctionB = 0.5;
struct WindFunction {
  double a = kWindFunctionA;
  double b = kWindFunctionB;
  bool operator==(const WindFunction&) const = default;
};

// The lowest and highest measurement heights the profile is used for, m.
inline constexpr double kLowestWindHeight = 0.5;
inline constexpr double kHighestWindHeight = 100.0;

// The wind at 2 m (m/s) from the wind windSpeed measured at height (m).
double windAtTwoMetres(double windSpeed, double height);

// What the exchange takes from the air of an instant alone, formed once for every node.
struct TurbulentAir {
  double airTemperature = 0.0;  // degrees Celsius
  double vapourPressure = 0.0;  // e_a, kPa
  double conductance = 0.0;     // rho_a c_p / r_a, W/(m2 K)
};

// Air temperature in degrees Celsius, relative humidity in percent, wind at 2 m in m/s.
TurbulentAir turbulentAir(const WindFunction& wind, double airTemperature, double relativeHumidity,
                          double windAtTwoMetres);

struct TurbulentFluxes {
  double latent = 0.0, sensible = 0.0;  // W/m2, positive into the water
  double psychrometric = 0.0;           // gamma, kPa/K
};

// The fluxes of water at waterTemperature (degrees Celsius) under that air, at a ground
// elevation in m above sea level.
TurbulentFluxes turbulentFluxes(const TurbulentAir& air, double elevation, double waterTemperature);

// Saturation vapour pressure over water, kPa.
double saturationVapourPressure(double temperature);

}  // namespace calvora
