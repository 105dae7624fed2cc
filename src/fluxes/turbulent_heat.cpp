/*
 * Turns the weather of one step and the water temperature into evaporation and into the latent and
 * sensible heat fluxes of a node. The formulas sit in evaporation and sensibleHeat, which keep no
 * state; the series versions call them for every node, the single-node versions once. When the
 * Bowen ratio scales the latent heat, the latent heat has to be computed first and handed in. The
 * two sets of callers differ in how they find the ground elevation and in how evaporation squares
 * a term.
 */
#include "fluxes/turbulent_heat.h"

#include <cmath>
#include <string_view>

#include "fluxes/node_fluxes.h"
#include "model/grids.h"
#include "model/water_properties.h"

namespace calvora {

namespace {

constexpr std::string_view kWrongSensible = "Wrong sensible heat methodology!!";
// Given per cubic metre, so the formulas need no separate air density.
constexpr double kAirHeatCapacity = 1208.9163999999998;  // J/(m3 K)

}  // namespace

// Adds an aerodynamic term (wind and dry air) to a radiation term. The psychrometric value and the
// slope of the saturation curve weight them, and the two weights add up to one: at 20 degrees and
// elevation 0 they are about 0.067 and 0.145, so roughly 69 % of the net radiation goes into
// evaporation.
Evaporation evaporation(double airTemperature, double relativeHumidity, double windSpeed,
                        double elevation, double waterTemperature, double netShortwave,
                        double netLongwave, Squaring squaring) {
  const double ta = airTemperature;
  const double latentHeatOfVaporization = (2.501 - 0.002361 * waterTemperature) * 1000000.0;
  const double saturation = std::exp(17.27 * ta / (ta + 237.3)) * 0.611;
  const double vapourPressure = (relativeHumidity / 100.0) * saturation;
  const double psychrometric = ((101.3 - 0.0105 * elevation) * 1004.0) / 1523900.0;
  const double shifted = ta + 237.0;
  // The series path asks for the product and the single-node path for pow; the two need not round
  // alike, so merging them could change the last digits of results.
  const double shiftedSquare =
      squaring == Squaring::product ? shifted * shifted : std::pow(shifted, 2.0);
  const double slope = (saturation * 4100.0) / shiftedSquare;
  // The 0.5 keeps the divisor above zero in still air, where the resistance is 490.
  const double aerodynamicResistance = 245.0 / (0.54 * windSpeed + 0.5);
  const double aerodynamic =
      ((saturation - vapourPressure) * (psychrometric * kAirHeatCapacity)) /
      ((aerodynamicResistance * (latentHeatOfVaporization * kWaterDensity)) * (psychrometric + slope));
  Evaporation result;
  result.radiationTerm = ((netShortwave + netLongwave) * slope) /
                         ((psychrometric + slope) * (latentHeatOfVaporization * kWaterDensity));
  result.rate = aerodynamic + result.radiationTerm;
  // The minus sign makes evaporation a heat loss of the water: a positive rate gives a negative
  // latent heat.
  result.latentHeat = result.rate * (latentHeatOfVaporization * -kWaterDensity);
  return result;
}

double sensibleHeat(SensibleHeatMethod method, double airTemperature, double relativeHumidity,
                    double windSpeed, double elevation, double waterTemperature,
                    double latentHeat) {
  const double ta = airTemperature;
  const double tw = waterTemperature;
  if (method == SensibleHeatMethod::windProfile) {
    const double k = std::log((elevation - 0.175) / 0.025);
    // Negative while the water is warmer than the air, the same sign convention as the latent
    // heat.
    return -(((0.16000000000000003 / (k * k)) * kAirHeatCapacity) * windSpeed * (tw - ta));
  }
  // Both callers deal with the unknown method themselves; this test keeps a direct call from
  // falling through to the formulas below.
  if (method == SensibleHeatMethod::unknown) return 0.0;
  const double saturationAtWater = std::exp(17.27 * tw / (tw + 237.3)) * 0.61275;
  // Air pressure in kPa falls with elevation: 101.3 at 0 m, about 90.0 at 1000 m.
  const double pressure = std::pow((293.0 - 0.0065 * elevation) / 293.0, 5.256) * 101.3;
  const double bowen =
      (pressure * 0.00061) *
      ((tw - ta) / (saturationAtWater - (relativeHumidity / 100.0) * saturationAtWater));
  if (method == SensibleHeatMethod::bowenRatioOfLatent) return bowen * latentHeat;
  return ((((bowen * 1000.0) * 2499500.0) * 1.59e-9) * windSpeed) * (ta - tw);
}

void computeLatentHeat(const SchemeInputs& in, const Series& airTemperature,
                       const Series& relativeHumidity, const Series& waterTemperature,
                       const Series& windSpeed, int32_t step, const Series& netShortwave,
                       const Series& netLongwave, Series& latentHeat) {
  const int32_t nodeCount = in.grid.nodeCount;
  latentHeat.resize(nodeCount);
  for (int32_t i = 0; i < nodeCount; ++i) {
    latentHeat[i] = evaporation(airTemperature[step], relativeHumidity[step], windSpeed[step],
                                in.reach.shading.groundElevation[i], waterTemperature[i], netShortwave[i],
                                netLongwave[i], Squaring::product)
                        .latentHeat;
  }
}

void computeSensibleHeat(const SchemeInputs& in, const Series& airTemperature,
                         const Series& waterTemperature, const Series& windSpeed,
                         const Series& relativeHumidity, int32_t step, const Series& latentHeat,
                         Series& sensible, Reporter& reporter) {
  const int32_t nodeCount = in.grid.nodeCount;
  const SensibleHeatMethod method = in.flux.sensibleHeatMethod;
  if (method == SensibleHeatMethod::unknown) {
    // Reported once per call, ahead of the node loop, not once per node.
    reporter.line(kWrongSensible);
    // Sets the size and overwrites old values, so nothing from an earlier step survives.
    sensible.assign(nodeCount, 0.0);
    return;
  }
  sensible.resize(nodeCount);
  for (int32_t i = 0; i < nodeCount; ++i) {
    // The latent series is read for this one method, so the others do not depend on its contents
    // or length.
    const double latent = method == SensibleHeatMethod::bowenRatioOfLatent ? latentHeat[i] : 0.0;
    sensible[i] = sensibleHeat(method, airTemperature[step], relativeHumidity[step], windSpeed[step],
                               in.reach.shading.groundElevation[i], waterTemperature[i], latent);
  }
}

Evaporation latentHeatAtNode(const SchemeInputs& in, const Series& airTemperature, const Series& relativeHumidity,
                             const Series& windSpeed, int32_t m, int32_t u, double waterTemperature,
                             double netShortwave, double netLongwave) {
  // Elevations are stored per fine node, so the unsteady index has to be mapped before the lookup.
  const int32_t node = fineNodeOfUnsteady(in.spacing.distanceStep, u);
  return evaporation(airTemperature[m], relativeHumidity[m], windSpeed[m], in.reach.shading.groundElevation[node],
                     waterTemperature, netShortwave, netLongwave, Squaring::power);
}

// Wind speed comes before relative humidity here, the reverse of latentHeatAtNode; both are
// Series, so swapped arguments would still compile.
double sensibleHeatAtNode(const SchemeInputs& in, const Series& airTemperature, const Series& windSpeed,
                          const Series& relativeHumidity, int32_t m, int32_t u, double waterTemperature,
                          double latentHeat, Reporter& reporter) {
  const SensibleHeatMethod method = in.flux.sensibleHeatMethod;
  if (method == SensibleHeatMethod::unknown) {
    reporter.line(kWrongSensible);
    return 0.0;
  }
  const int32_t node = fineNodeOfUnsteady(in.spacing.distanceStep, u);
  return sensibleHeat(method, airTemperature[m], relativeHumidity[m], windSpeed[m],
                      in.reach.shading.groundElevation[node], waterTemperature, latentHeat);
}

}  // namespace calvora
