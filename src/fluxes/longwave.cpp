/*
 * Balances the longwave radiation at the water surface, for every node at one step or for a single
 * node at one unsteady step. airLongwave condenses the weather into two numbers, and
 * longwaveBalance then applies a node's water temperature and sky fraction to them. The all-node
 * path therefore forms the weather part once per step, while the single-node path forms it on each
 * call. Both report an unknown shading method and give zeros.
 */
#include "fluxes/longwave.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string_view>

#include "fluxes/node_fluxes.h"

namespace calvora {

namespace {

constexpr std::string_view kWrongLongwave = "Wrong longwave radiation methodology!!";

double square(double x, Squaring squaring) {
  return squaring == Squaring::product ? x * x : std::pow(x, 2.0);
}

}  // namespace

namespace {

// What the balance takes from the weather of the step alone.
struct AirLongwave {
  double emissivity = 0.0;
  double airFourth = 0.0;  // (Ta + 273.2)^4
};

AirLongwave airLongwave(double airTemperature, double relativeHumidity, double cloudCover,
                        Squaring squaring) {
  const double ta = airTemperature;
  const double vapourPressure =
      (0.611 * std::exp(17.27 * ta / (ta + 237.3))) * (relativeHumidity / 100.0);
  AirLongwave air;
  // The cap keeps the sky from emitting more than a 0.96 surface. At 20 degrees, 50 percent
  // humidity and no cloud the vapour pressure is about 1.17 and the emissivity 0.78; cloud cover 1
  // multiplies that by 1.22 to 0.95, and at 100 percent humidity the cap takes effect.
  air.emissivity =
      std::min(0.96, (1.72 * std::pow(vapourPressure / (ta + 273.2), 0.14285714285714285)) *
                         (1.0 + 0.22 * square(cloudCover, squaring)));
  air.airFourth = std::pow(ta + 273.2, 4.0);
  return air;
}

LongwaveParts longwaveBalance(const AirLongwave& air, double waterTemperature, double skyFraction) {
  LongwaveParts parts;
  parts.atmospheric = ((air.emissivity * 0.96) * 5.6696e-8) * air.airFourth * skyFraction;
  // Land cover fills the part of the view the sky leaves free and radiates at air temperature, so
  // a sky fraction of 1 makes this term 0.
  parts.landCover = air.airFourth * (((1.0 - skyFraction) * 0.96) * 0.96 * 5.6696e-8);
  // The factor is -(0.96 x 5.6696e-8), the same two constants as above; change them together. Its
  // sign makes back a loss, which is why net is a plain sum.
  parts.back = std::pow(waterTemperature + 273.2, 4.0) * (-5.442816e-8);
  parts.net = (parts.landCover + parts.atmospheric) + parts.back;
  return parts;
}

}  // namespace

LongwaveParts longwaveBalance(double airTemperature, double relativeHumidity, double cloudCover,
                              double waterTemperature, double skyFraction, Squaring squaring) {
  return longwaveBalance(airLongwave(airTemperature, relativeHumidity, cloudCover, squaring),
                         waterTemperature, skyFraction);
}

void computeLongwave(const SchemeInputs& in, const Series& airTemperature,
                     const Series& relativeHumidity, const Series& cloudCover,
                     const Series& waterTemperature, int32_t step, Series& netLongwave,
                     Reporter& reporter) {
  const int32_t nodeCount = in.grid.nodeCount;
  const ShadingMethod method = in.flux.shadingMethod;
  if (method == ShadingMethod::unknown) {
    reporter.line(kWrongLongwave);
    netLongwave.assign(nodeCount, 0.0);
    return;
  }
  // Under heightsAndSkyView the first bank's factor stands for the whole node; the second bank's
  // is not used here.
  const Series& skyFraction =
      method == ShadingMethod::heightsAndSkyView ? in.banks.first.skyViewFactor : in.reach.shading.fixedSkyViewFactor;
  const AirLongwave air = airLongwave(airTemperature[step], relativeHumidity[step],
                                      cloudCover[step], Squaring::product);
  // No zero fill is needed, since the loop overwrites each element.
  netLongwave.resize(nodeCount);
  for (int32_t i = 0; i < nodeCount; ++i) netLongwave[i] = longwaveBalance(air, waterTemperature[i], skyFraction[i]).net;
}

LongwaveParts longwaveAtNode(const SchemeInputs& in, const Series& airTemperature, const Series& relativeHumidity,
                             const Series& cloudCover, int32_t m, double waterTemperature, double skyFraction,
                             Reporter& reporter) {
  if (in.flux.shadingMethod == ShadingMethod::unknown) {
    reporter.line(kWrongLongwave);
    return LongwaveParts{};
  }
  return longwaveBalance(airTemperature[m], relativeHumidity[m], cloudCover[m], waterTemperature, skyFraction,
                         Squaring::power);
}

}  // namespace calvora
