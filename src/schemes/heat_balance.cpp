#include "schemes/heat_balance.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <iostream>
#include <string_view>

#include "base/run_log.h"
#include "fluxes/bed_conduction.h"
#include "fluxes/longwave.h"
#include "fluxes/shortwave.h"
#include "fluxes/turbulent_heat.h"
#include "model/reflectivity.h"

namespace calvora {

void evaluateShortwave(ModelState& state, const SetupWorkspace& setup, int32_t step) {
  computeDirectShortwaveBothSides(state, setup.directRadiationSeries, step);
  computeDiffuseShortwaveSide1(state, setup.diffuseRadiationSeries, step);
  computeDiffuseShortwaveSide2(state, setup.diffuseRadiationSeries, step);
}

void evaluateHeatExchange(ModelState& state, const SetupWorkspace& setup, int32_t step,
                          const Series& waterTemperature) {
  computeLongwave(state, setup.airTemperatureSeries, setup.relativeHumiditySeries, setup.cloudCoverSeries,
                  waterTemperature, step);
  computeLatentHeat(state, setup.airTemperatureSeries, setup.relativeHumiditySeries, waterTemperature,
                    setup.windSpeedSeries, step);
  computeSensibleHeat(state, setup.airTemperatureSeries, waterTemperature, setup.windSpeedSeries,
                      setup.relativeHumiditySeries, step);
  computeBedHeat(state, state.wettedPerimeter, state.topWidth, setup.sedimentClassValue, waterTemperature,
                 setup.groundwaterTemperatureSteps, setup.sedimentDepthByNode, step);
}

const FluxOperations& standardFluxOperations() {
  static const FluxOperations operations{computeSurfaceReflectivity, evaluateShortwave,
                                         evaluateHeatExchange};
  return operations;
}

void sizeFineGridResults(ModelState& state) {
  for (Series* series : {&state.directShortwave, &state.diffuseShortwave, &state.netShortwave,
                         &state.atmosphericLongwave, &state.landCoverLongwave, &state.backLongwave,
                         &state.netLongwave, &state.latentHeatFlux, &state.sensibleHeatFlux, &state.bedHeatFlux,
                         &state.directShortwaveSide1, &state.directShortwaveSide2, &state.diffuseShortwaveSide1,
                         &state.diffuseShortwaveSide2}) {
    series->assign(state.nodeCount, 0.0);
  }
}

namespace {

// Copies the side of the hour, and their sum when withNet is set.
void copyShortwaveSide(ModelState& state, double hourOfDay, bool withNet) {
  const bool firstSide = isFirstSideHour(hourOfDay);
  const Series& direct = firstSide ? state.directShortwaveSide1 : state.directShortwaveSide2;
  const Series& diffuse = firstSide ? state.diffuseShortwaveSide1 : state.diffuseShortwaveSide2;
  const auto n = static_cast<std::size_t>(state.nodeCount);
  state.directShortwave.assign(direct.begin(), direct.begin() + static_cast<std::ptrdiff_t>(n));
  state.diffuseShortwave.assign(diffuse.begin(), diffuse.begin() + static_cast<std::ptrdiff_t>(n));
  if (!withNet) return;
  state.netShortwave.resize(n);
  for (std::size_t i = 0; i < n; ++i) state.netShortwave[i] = direct[i] + diffuse[i];
}

}  // namespace

void chooseShortwaveSide(ModelState& state, double hourOfDay) { copyShortwaveSide(state, hourOfDay, false); }

void assembleShortwave(ModelState& state, double hourOfDay) { copyShortwaveSide(state, hourOfDay, true); }

void reportAverage(const char* label, const Series& waterTemperature) {
  double sum = 0.0;
  for (double value : waterTemperature) sum += value;
  const float average = static_cast<float>(sum / static_cast<double>(waterTemperature.size()));
  std::cout << label << average << '\n';
  char line[400];
  const int length = std::snprintf(line, sizeof line, "%s%f", label, static_cast<double>(average));
  appendLogLine(std::string_view(line, static_cast<std::size_t>(std::min<int>(length, sizeof line - 1))));
}

void reportProgress(int32_t step, int32_t stepCount) {
  char line[80];
  const int length = std::snprintf(line, sizeof line, "%d time step out of %d completed.", step, stepCount);
  const std::string_view text(line, static_cast<std::size_t>(length));
  std::cout << text << '\n';
  appendLogLine(text);
}

}  // namespace calvora
