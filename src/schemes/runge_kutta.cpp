#include "schemes/runge_kutta.h"

#include <cmath>
#include <iostream>
#include <utility>

#include "base/run_log.h"
#include "model/water_properties.h"

namespace calvora {

IntSeries buildHourOfDaySeries(int32_t startHour, int32_t count) {
  IntSeries hours(count > 0 ? count : 0);
  const int32_t blocks = static_cast<int32_t>(std::floor(count / 60.0));
  int32_t hour = startHour;
  int32_t next = 0;
  for (int32_t b = 0; b < blocks; ++b) {
    for (int32_t k = 0; k < 60; ++k) hours[next++] = hour;
    hour = hour + 1 <= 23 ? hour + 1 : hour - 23;
  }
  while (next < count) hours[next++] = hour;
  return hours;
}

namespace {

// Stage-1 slope of every computed node from the temperatures of step t and the
// stage-1 fluxes; the per-term parts are formed on the fly.
void stageOneSlope(const ModelState& state, const SetupWorkspace& setup, const Series& temperature,
                   Series& slope) {
  const int32_t n = state.nodeCount;
  const Series& qf = setup.faceDischargePerStep;
  for (int32_t i = 1; i < n; ++i) {
    const double v = setup.nodeVolume[i];
    const bool last = i == n - 1;
    const double here = temperature[i];
    const double below = last ? here : temperature[i + 1];
    const double a = (0.5 * temperature[i - 1] - 0.5 * here) * (qf[i] / v);
    const double b = (0.5 * here - 0.5 * below) * (qf[last ? i : i + 1] / v);
    const double g = (setup.groundwaterTemperature[i] - here) * (setup.groundwaterInflowPerStep[i] / v);
    const double flux = (((state.netLongwave[i] + state.netShortwave[i]) + state.latentHeatFlux[i]) +
                         state.sensibleHeatFlux[i]) +
                        state.bedHeatFlux[i];
    const double s = ((state.topWidth[i] * flux) / kWaterHeatCapacity) / state.flowArea[i];
    slope[i] = ((a + b) + g) + s;
  }
}

// Stage-2 slope from the predictor temperatures and the stage-2 fluxes (the shortwave
// side taken into local copies); then the corrector into next.
void correct(const ModelState& state, const SetupWorkspace& setup, const Series& temperature,
             const Series& predictor, const Series& slope1, int32_t hour, Series& next) {
  const int32_t n = state.nodeCount;
  const double dt = setup.stepSeconds;
  const Series& qf = setup.faceDischargePerStep;
  const bool firstSide = isFirstSideHour(hour);
  const Series& direct = firstSide ? state.directShortwaveSide1 : state.directShortwaveSide2;
  const Series& diffuse = firstSide ? state.diffuseShortwaveSide1 : state.diffuseShortwaveSide2;
  for (int32_t i = 1; i < n; ++i) {
    const double v = setup.nodeVolume[i];
    const bool last = i == n - 1;
    const double here = predictor[i];
    const double below = last ? here : predictor[i + 1];
    const double netShortwave = direct[i] + diffuse[i];
    const double flux = (((netShortwave + state.netLongwave[i]) + state.latentHeatFlux[i]) +
                         state.sensibleHeatFlux[i]) +
                        state.bedHeatFlux[i];
    const double a = (0.5 * predictor[i - 1] - 0.5 * here) * (qf[i] / v);
    const double b = (0.5 * here - 0.5 * below) * (qf[last ? i : i + 1] / v);
    const double g = (setup.groundwaterInflowPerStep[i] / v) * (setup.groundwaterTemperature[i] - here);
    const double s = ((flux * state.topWidth[i]) / kWaterHeatCapacity) / state.flowArea[i];
    const double slope2 = ((a + b) + g) + s;
    next[i] = ((slope1[i] * 0.5 + slope2 * 0.5) * dt) + temperature[i];
  }
}

// Column step of the written total flux (W/m2) from the fluxes as they stand, with the
// net shortwave of the chosen side.
void storeTotalFlux(ModelState& state, int32_t step) {
  for (int32_t i = 0; i < state.nodeCount; ++i) {
    const double netShortwave = state.directShortwave[i] + state.diffuseShortwave[i];
    state.totalEnergyFlux[i][step] =
        (((netShortwave + state.netLongwave[i]) + state.latentHeatFlux[i]) + state.sensibleHeatFlux[i]) +
        state.bedHeatFlux[i];
  }
}

}  // namespace

void runRungeKutta(ModelState& state, const SetupWorkspace& setup, const SchemeSettings& settings,
                   const FluxOperations& fluxes) {
  const int32_t n = state.nodeCount;
  const int32_t stepCount = state.timeStepCount;
  const double dt = setup.stepSeconds;
  const Series& upstream = setup.upstreamTemperatureSeries;

  state.waterTemperature.assign(n, Series(stepCount, 0.0));
  state.totalEnergyFlux.assign(n, Series(stepCount, 0.0));
  for (int32_t i = 0; i < n; ++i) state.waterTemperature[i][0] = settings.initialWaterTemperature;
  for (int32_t t = 0; t < stepCount; ++t) state.waterTemperature[0][t] = upstream[t];
  Series working(n, settings.initialWaterTemperature);

  // The shortwave of a step depends on the step alone, and each step is asked for three
  // times (two stages, then as the step after). Where the shading method is one the flux
  // operations know, no call leaves a message, and the side vectors of the step last
  // evaluated serve again.
  const bool shortwaveQuiet = state.shadingMethod != ShadingMethod::unknown;
  int32_t shortwaveStep = -1;
  const auto evaluateShortwave = [&](int32_t step) {
    if (shortwaveQuiet && step == shortwaveStep) return;
    fluxes.evaluateShortwave(state, setup, step);
    shortwaveStep = step;
  };

  // The first evaluation of a step (the one after the step before, and stage 1) comes
  // before the step's net shortwave is assembled: its latent heat sees zero there.
  const auto clearNetShortwave = [&] { state.netShortwave.assign(n, 0.0); };

  fluxes.computeReflectivity(state);
  evaluateShortwave(0);
  clearNetShortwave();
  fluxes.evaluateHeatExchange(state, setup, 0, working);
  const IntSeries hourOfDay = buildHourOfDaySeries(settings.startHour, stepCount);
  chooseShortwaveSide(state, hourOfDay[0]);
  if (stepCount == 1) storeTotalFlux(state, 0);

  Series current(n), next(n), slope1(n, 0.0);
  for (int32_t i = 0; i < n; ++i) current[i] = state.waterTemperature[i][0];

  for (int32_t t = 0; t + 1 < stepCount; ++t) {
    evaluateShortwave(t);
    clearNetShortwave();
    fluxes.evaluateHeatExchange(state, setup, t, working);
    assembleShortwave(state, hourOfDay[t]);
    stageOneSlope(state, setup, current, slope1);

    working[0] = upstream[t];
    for (int32_t i = 1; i < n; ++i) working[i] = slope1[i] * dt + current[i];
    reportAverage(kPredictorAverageLabel, working);

    evaluateShortwave(t);
    fluxes.evaluateHeatExchange(state, setup, t, working);
    correct(state, setup, current, working, slope1, hourOfDay[t], next);
    next[0] = upstream[t + 1];
    storeTotalFlux(state, t);  // the stage-2 fluxes are the ones column t keeps

    std::swap(current, next);
    for (int32_t i = 1; i < n; ++i) state.waterTemperature[i][t + 1] = current[i];
    working = current;
    reportAverage(kAverageLabel, working);

    evaluateShortwave(t + 1);
    clearNetShortwave();
    fluxes.evaluateHeatExchange(state, setup, t + 1, working);
    chooseShortwaveSide(state, hourOfDay[t + 1]);
    if (t + 2 == stepCount) storeTotalFlux(state, t + 1);
    reportProgress(t, stepCount);
  }

  const char* done = "... Runge-Kutta modeling methodology is done!";
  std::cout << done << '\n';
  appendLogLine(done);
}

}  // namespace calvora
