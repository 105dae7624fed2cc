#include "physical/turbulent_exchange.h"

#include <cmath>

namespace calvora {

namespace {

constexpr double kAirDensity = 1.2041;         // kg/m3
constexpr double kAirSpecificHeat = 1004.0;    // J/(kg K)
constexpr double kVaporizationRatio = 1523900.0;  // 0.622 x 2.45e6 J/kg: the psychrometric constant's divisor

}  // namespace

double windAtTwoMetres(double windSpeed, double height) {
  // FAO-56's 4.87 is this logarithm at 2 m, rounded: written out, a wind measured at 2 m
  // stays as it is.
  const double atTwoMetres = std::log(67.8 * 2.0 - 5.42);
  return windSpeed * atTwoMetres / std::log(67.8 * height - 5.42);
}

double saturationVapourPressure(double temperature) {
  return 0.611 * std::exp(17.27 * temperature / (temperature + 237.3));
}

TurbulentAir turbulentAir(const WindFunction& wind, double airTemperature, double relativeHumidity,
                          double windAtTwo) {
  TurbulentAir air;
  air.airTemperature = airTemperature;
  const double resistance = kResistanceScale / (wind.a * windAtTwo + wind.b);
  air.conductance = kAirDensity * kAirSpecificHeat / resistance;
  air.vapourPressure = relativeHumidity / 100.0 * saturationVapourPressure(airTemperature);
  return air;
}

TurbulentFluxes turbulentFluxes(const TurbulentAir& air, double elevation, double waterTemperature) {
  const double airPressure = 101.3 - 0.0105 * elevation;  // kPa
  TurbulentFluxes f;
  f.psychrometric = airPressure * kAirSpecificHeat / kVaporizationRatio;
  f.latent = -air.conductance * (saturationVapourPressure(waterTemperature) - air.vapourPressure) / f.psychrometric;
  f.sensible = air.conductance * (air.airTemperature - waterTemperature);
  return f;
}

}  // namespace calvora
