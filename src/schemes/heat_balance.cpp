/*
 * Computes the heat terms of one fine-grid step and helps the schemes start and report a run. The
 * work goes through a FineGridFluxes value that the caller passes to each call: evaluateShortwave
 * fills both bank sides, chooseShortwaveSide or assembleShortwave copies one of them out, and
 * evaluateHeatExchange adds the other terms. Net shortwave is state carried between these calls,
 * so their order changes the latent heat.
 */
#include "schemes/heat_balance.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <sstream>
#include <string_view>

#include "fluxes/bed_conduction.h"
#include "fluxes/longwave.h"
#include "fluxes/node_fluxes.h"
#include "fluxes/shortwave.h"
#include "fluxes/turbulent_heat.h"
#include "model/reflectivity.h"

namespace calvora {

void evaluateShortwave(const SchemeInputs& in, int32_t step,
                       ShortwaveSides& sides, Reporter& reporter) {
  computeDirectShortwaveBothSides(in, in.forcing.directRadiation, step, sides, reporter);
  computeDiffuseShortwaveSide1(in, in.forcing.diffuseRadiation, step, sides, reporter);
  computeDiffuseShortwaveSide2(in, in.forcing.diffuseRadiation, step, sides, reporter);
}

void evaluateHeatExchange(const SchemeInputs& in, int32_t step,
                          const Series& waterTemperature, FineGridFluxes& fluxes, Reporter& reporter) {
  computeLongwave(in, in.forcing.airTemperature, in.forcing.relativeHumidity, in.forcing.cloudCover,
                  waterTemperature, step, fluxes.netLongwave, reporter);
  // Must follow the longwave call, whose net result it reads. The net shortwave is whatever the
  // caller last assembled or cleared.
  computeLatentHeat(in, in.forcing.airTemperature, in.forcing.relativeHumidity, waterTemperature,
                    in.forcing.windSpeed, step, fluxes.netShortwave, fluxes.netLongwave, fluxes.latentHeat);
  // Takes the latent heat just written, so it cannot move above that call.
  computeSensibleHeat(in, in.forcing.airTemperature, waterTemperature, in.forcing.windSpeed,
                      in.forcing.relativeHumidity, step, fluxes.latentHeat, fluxes.sensibleHeat, reporter);
  computeBedHeat(in, in.reach.geometry.wettedPerimeter, in.reach.geometry.topWidth, in.reach.bed.conductivity, waterTemperature,
                 in.reach.bed.groundwaterTemperatureSteps, in.reach.bed.sedimentDepth, step, fluxes.bedHeat);
}

const FluxOperations& standardFluxOperations() {
  // Built on the first call and kept until the program ends, so the returned reference can serve
  // as a default argument.
  static const FluxOperations operations{evaluateShortwave, evaluateHeatExchange};
  return operations;
}

namespace {

// Copies the side of the hour, and their sum when withNet is set.
void copyShortwaveSide(FineGridFluxes& fluxes, double hourOfDay, bool withNet) {
  const bool firstSide = isFirstSideHour(hourOfDay);
  const Series& direct = firstSide ? fluxes.sides.directSide1 : fluxes.sides.directSide2;
  const Series& diffuse = firstSide ? fluxes.sides.diffuseSide1 : fluxes.sides.diffuseSide2;
  // Copies leave both sides intact, so the same evaluation can be chosen from again.
  fluxes.direct.assign(direct.begin(), direct.end());
  fluxes.diffuse.assign(diffuse.begin(), diffuse.end());
  // From here netShortwave may differ from direct + diffuse; storeTotalFlux in the Runge-Kutta
  // scheme therefore adds the two itself.
  if (!withNet) return;
  const std::size_t n = direct.size();
  fluxes.netShortwave.resize(n);
  for (std::size_t i = 0; i < n; ++i) fluxes.netShortwave[i] = direct[i] + diffuse[i];
}

}  // namespace

void chooseShortwaveSide(FineGridFluxes& fluxes, double hourOfDay) { copyShortwaveSide(fluxes, hourOfDay, false); }

void assembleShortwave(FineGridFluxes& fluxes, double hourOfDay) { copyShortwaveSide(fluxes, hourOfDay, true); }

void reportAverage(Reporter& reporter, const char* label, const Series& waterTemperature) {
  double sum = 0.0;
  for (double value : waterTemperature) sum += value;
  // Summed in double and narrowed once. An empty series would give 0/0, not a number.
  const float average = static_cast<float>(sum / static_cast<double>(waterTemperature.size()));
  std::ostringstream console;
  // The stream prints up to six significant digits and the log six decimals: 15.25 shows as 15.25
  // here and 15.250000 there.
  console << label << average << '\n';
  reporter.console(console.str());
  char line[400];
  const int length = std::snprintf(line, sizeof line, "%s%f", label, static_cast<double>(average));
  // snprintf returns the length of the untruncated text, so the cap of 399 keeps the view inside
  // the buffer.
  reporter.logLine(std::string_view(line, static_cast<std::size_t>(std::min<int>(length, sizeof line - 1))));
}

FineGridResults startingResults(int32_t nodeCount, int32_t stepCount, double initialTemperature) {
  FineGridResults results;
  results.waterTemperature.assign(nodeCount, Series(stepCount, 0.0));
  results.totalEnergyFlux.assign(nodeCount, Series(stepCount, 0.0));
  // Needs stepCount of at least 1, as column 0 is written unconditionally.
  for (Series& node : results.waterTemperature) node[0] = initialTemperature;
  return results;
}

}  // namespace calvora
