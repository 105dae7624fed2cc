#include "schemes/runge_kutta.h"

#include <cmath>
#include <cstddef>
#include <utility>

#include "fluxes/node_fluxes.h"
#include "model/water_properties.h"
#include "schemes/progress_line.h"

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
void stageOneSlope(const SchemeInputs& in, const FineGridFluxes& fluxes,
                   const Series& temperature, Series& slope) {
  const int32_t n = in.grid.nodeCount;
  const Series& qf = in.reach.flows.faceDischargePerStep;
  for (int32_t i = 1; i < n; ++i) {
    const double v = in.reach.flows.volume[i];
    const bool last = i == n - 1;
    const double here = temperature[i];
    const double below = last ? here : temperature[i + 1];
    const double a = (0.5 * temperature[i - 1] - 0.5 * here) * (qf[i] / v);
    const double b = (0.5 * here - 0.5 * below) * (qf[last ? i : i + 1] / v);
    const double g = (in.reach.bed.groundwaterTemperature[i] - here) * (in.reach.flows.groundwaterInflowPerStep[i] / v);
    const double flux = (((fluxes.netLongwave[i] + fluxes.netShortwave[i]) + fluxes.latentHeat[i]) +
                         fluxes.sensibleHeat[i]) +
                        fluxes.bedHeat[i];
    const double s = ((in.reach.geometry.topWidth[i] * flux) / kWaterHeatCapacity) / in.reach.geometry.flowArea[i];
    slope[i] = ((a + b) + g) + s;
  }
}

// Stage-2 slope from the predictor temperatures and the stage-2 fluxes (the shortwave
// side taken into local copies); then the corrector into next.
void correct(const SchemeInputs& in, const FineGridFluxes& fluxes,
             const Series& temperature, const Series& predictor, const Series& slope1, int32_t hour,
             Series& next) {
  const int32_t n = in.grid.nodeCount;
  const double dt = in.grid.stepSeconds;
  const Series& qf = in.reach.flows.faceDischargePerStep;
  const bool firstSide = isFirstSideHour(hour);
  const Series& direct = firstSide ? fluxes.sides.directSide1 : fluxes.sides.directSide2;
  const Series& diffuse = firstSide ? fluxes.sides.diffuseSide1 : fluxes.sides.diffuseSide2;
  for (int32_t i = 1; i < n; ++i) {
    const double v = in.reach.flows.volume[i];
    const bool last = i == n - 1;
    const double here = predictor[i];
    const double below = last ? here : predictor[i + 1];
    const double netShortwave = direct[i] + diffuse[i];
    const double flux = (((netShortwave + fluxes.netLongwave[i]) + fluxes.latentHeat[i]) +
                         fluxes.sensibleHeat[i]) +
                        fluxes.bedHeat[i];
    const double a = (0.5 * predictor[i - 1] - 0.5 * here) * (qf[i] / v);
    const double b = (0.5 * here - 0.5 * below) * (qf[last ? i : i + 1] / v);
    const double g = (in.reach.flows.groundwaterInflowPerStep[i] / v) * (in.reach.bed.groundwaterTemperature[i] - here);
    const double s = ((flux * in.reach.geometry.topWidth[i]) / kWaterHeatCapacity) / in.reach.geometry.flowArea[i];
    const double slope2 = ((a + b) + g) + s;
    next[i] = ((slope1[i] * 0.5 + slope2 * 0.5) * dt) + temperature[i];
  }
}

// Column step of the written total flux (W/m2) from the fluxes as they stand, with the
// net shortwave of the chosen side.
void storeTotalFlux(const FineGridFluxes& fluxes, int32_t step, Matrix& totalEnergyFlux) {
  for (std::size_t i = 0; i < totalEnergyFlux.size(); ++i) {
    const double netShortwave = fluxes.direct[i] + fluxes.diffuse[i];
    totalEnergyFlux[i][step] =
        (((netShortwave + fluxes.netLongwave[i]) + fluxes.latentHeat[i]) + fluxes.sensibleHeat[i]) +
        fluxes.bedHeat[i];
  }
}

}  // namespace

FineGridResults runRungeKutta(const SchemeInputs& in,
                              const SchemeSettings& settings, Reporter& reporter,
                              const FluxOperations& operations) {
  const int32_t n = in.grid.nodeCount;
  const int32_t stepCount = in.grid.timeStepCount;
  const double dt = in.grid.stepSeconds;
  const Series& upstream = in.forcing.upstreamTemperature;

  FineGridResults results = startingResults(n, stepCount, settings.initialWaterTemperature);
  Matrix& temperature = results.waterTemperature;
  Matrix& totalEnergyFlux = results.totalEnergyFlux;
  for (int32_t t = 0; t < stepCount; ++t) temperature[0][t] = upstream[t];
  Series working(n, settings.initialWaterTemperature);
  FineGridFluxes fluxes = zeroFineGridFluxes(n);

  // The shortwave of a step depends on the step alone, and each step is asked for three
  // times (two stages, then as the step after). Where the shading method is one the flux
  // operations know, no call leaves a message, and the side series of the step last
  // evaluated serve again.
  const bool shortwaveQuiet = in.flux.shadingMethod != ShadingMethod::unknown;
  int32_t shortwaveStep = -1;
  const auto evaluateShortwave = [&](int32_t step) {
    if (shortwaveQuiet && step == shortwaveStep) return;
    operations.evaluateShortwave(in, step, fluxes.sides, reporter);
    shortwaveStep = step;
  };
  const auto evaluateHeatExchange = [&](int32_t step, const Series& water) {
    operations.evaluateHeatExchange(in, step, water, fluxes, reporter);
  };

  // The first evaluation of a step (the one after the step before, and stage 1) comes
  // before the step's net shortwave is assembled: its latent heat sees zero there.
  const auto clearNetShortwave = [&] { fluxes.netShortwave.assign(n, 0.0); };

  evaluateShortwave(0);
  clearNetShortwave();
  evaluateHeatExchange(0, working);
  const IntSeries hourOfDay = buildHourOfDaySeries(settings.startHour, stepCount);
  chooseShortwaveSide(fluxes, hourOfDay[0]);
  if (stepCount == 1) storeTotalFlux(fluxes, 0, totalEnergyFlux);

  Series current(n), next(n), slope1(n, 0.0);
  for (int32_t i = 0; i < n; ++i) current[i] = temperature[i][0];

  for (int32_t t = 0; t + 1 < stepCount; ++t) {
    evaluateShortwave(t);
    clearNetShortwave();
    evaluateHeatExchange(t, working);
    assembleShortwave(fluxes, hourOfDay[t]);
    stageOneSlope(in, fluxes, current, slope1);

    working[0] = upstream[t];
    for (int32_t i = 1; i < n; ++i) working[i] = slope1[i] * dt + current[i];
    reportAverage(reporter, kPredictorAverageLabel, working);

    evaluateShortwave(t);
    evaluateHeatExchange(t, working);
    correct(in, fluxes, current, working, slope1, hourOfDay[t], next);
    next[0] = upstream[t + 1];
    storeTotalFlux(fluxes, t, totalEnergyFlux);  // the stage-2 fluxes are the ones column t keeps

    std::swap(current, next);
    for (int32_t i = 1; i < n; ++i) temperature[i][t + 1] = current[i];
    working = current;
    reportAverage(reporter, kAverageLabel, working);

    evaluateShortwave(t + 1);
    clearNetShortwave();
    evaluateHeatExchange(t + 1, working);
    chooseShortwaveSide(fluxes, hourOfDay[t + 1]);
    if (t + 2 == stepCount) storeTotalFlux(fluxes, t + 1, totalEnergyFlux);
    reportProgress(reporter, t, stepCount);
  }

  reporter.line("... Runge-Kutta modeling methodology is done!");
  return results;
}

}  // namespace calvora
