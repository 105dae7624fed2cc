#include "physical/surface_longwave.h"

#include <algorithm>
#include <cmath>

#include "physical/turbulent_exchange.h"

namespace calvora {

namespace {

constexpr double kStefanBoltzmann = 5.670374419e-8;  // W/(m2 K4)
constexpr double kZeroCelsius = 273.15;              // K

}  // namespace

// The fourth power as two squares: within two roundings of std::pow(T, 4.0), at a
// tenth of its cost (it is formed for every node at every flux interval).
double blackBodyEmission(double celsius) {
  const double kelvin = celsius + kZeroCelsius;
  const double square = kelvin * kelvin;
  return kStefanBoltzmann * (square * square);
}

double atmosphericEmissivity(double airTemperature, double relativeHumidity, double cloudCover) {
  const double vapourPressure = relativeHumidity / 100.0 * saturationVapourPressure(airTemperature);
  const double clearSky = 1.72 * std::pow(vapourPressure / (airTemperature + kZeroCelsius), 1.0 / 7.0);
  return std::min(kBankEmissivity, clearSky * (1.0 + 0.22 * cloudCover * cloudCover));
}

double surfaceLongwave(double emissivity, double airEmission, double waterTemperature, double skyView) {
  const double incoming = (skyView * emissivity + (1.0 - skyView) * kBankEmissivity) * airEmission;
  return kWaterEmissivity * (incoming - blackBodyEmission(waterTemperature));
}

}  // namespace calvora
