#include "schemes/crank_nicolson.h"

#include "model/water_properties.h"
#include "schemes/progress_line.h"
#include "schemes/tridiagonal.h"

namespace calvora {

namespace {

// The fluxes of step with the temperatures of that step, and column step of the total
// flux (× 60) that the result file shows and the next system reads.
void evaluateStep(const SchemeInputs& in, const FluxOperations& operations,
                  int32_t step, const Series& waterTemperature, FineGridFluxes& fluxes,
                  Matrix& totalEnergyFlux, Reporter& reporter) {
  operations.evaluateShortwave(in, step, fluxes.sides, reporter);
  assembleShortwave(fluxes, in.forcing.hourOfDay[step]);
  operations.evaluateHeatExchange(in, step, waterTemperature, fluxes, reporter);
  for (int32_t i = 0; i < in.grid.nodeCount; ++i) {
    totalEnergyFlux[i][step] = totalSurfaceFlux(fluxes, i) * 60.0;
  }
}

// Right-hand side of step t (old coefficients, temperatures of step t) and the matrix
// of step t + 1 (new coefficients). The coefficients are formed here per step with
// the operations of the full coefficient table.
void buildSystem(const SchemeInputs& in, const Matrix& totalEnergyFlux,
                 const Series& temperature, int32_t t, TridiagonalSystem& system) {
  const int32_t n = in.grid.nodeCount;
  const double dt = in.grid.stepSeconds;
  const Series& qf = in.reach.flows.faceDischargePerStep;
  const Series& ql = in.reach.flows.groundwaterInflowPerStep;
  const Series& tg = in.reach.bed.groundwaterTemperature;
  const Series& tu = in.forcing.upstreamTemperature;
  for (int32_t i = 0; i < n; ++i) {
    const double v = in.reach.flows.volume[i];
    const double surface =
        (((totalEnergyFlux[i][t] * in.reach.geometry.topWidth[i]) * dt) / kWaterHeatCapacity) / in.reach.geometry.flowArea[i];

    // The coefficients of the old and the new step: the flows are the same at both.
    const double lower = qf[i] * dt / (v * (-4.0));
    const double upstream = qf[i] * dt / (v * 4.0);
    const double downstream = qf[i + 1] * dt / (v * 4.0);
    const double lateral = ql[i] * dt / (v + v);
    const double upper = qf[i + 1] * dt / (v * 4.0);
    const double diagonalOld = ((lower + 1.0) + upper) - lateral;
    const double diagonalNew = ((upstream + 1.0) - downstream) + lateral;
    const double inflowWeight = ql[i] < 0 ? 0.0 : ql[i] * dt / v;

    const double here = temperature[i];
    const double below = i + 1 < n ? temperature[i + 1] : here;
    double r;
    if (i == 0) {
      r = ((((tu[t] * upstream) + (diagonalOld * here)) - (downstream * below)) + (tg[0] * inflowWeight)) + surface;
      r = r - lower * tu[t + 1];
    } else {
      const double above = temperature[i - 1];
      r = ((((above * upstream) + (diagonalOld * here)) - (below * downstream)) + (inflowWeight * tg[i])) + surface;
    }
    system.rightHandSide[i] = r;
    system.lower[i] = lower;
    system.upper[i] = upper;
    system.diagonal[i] = i + 1 < n ? diagonalNew : diagonalNew + upper;
  }
}

}  // namespace

FineGridResults runCrankNicolson(const SchemeInputs& in,
                                 const SchemeSettings& settings, Reporter& reporter,
                                 const FluxOperations& operations) {
  const int32_t n = in.grid.nodeCount;
  const int32_t stepCount = in.grid.timeStepCount;

  FineGridResults results = startingResults(n, stepCount, settings.initialWaterTemperature);
  Matrix& temperature = results.waterTemperature;
  Matrix& totalEnergyFlux = results.totalEnergyFlux;
  Series working(n, settings.initialWaterTemperature);

  FineGridFluxes fluxes = zeroFineGridFluxes(n);
  evaluateStep(in, operations, 0, working, fluxes, totalEnergyFlux, reporter);

  TridiagonalSystem system;
  system.resize(n);
  TridiagonalSolver solver;
  solver.resize(n);
  Series solution(n, 0.0);

  for (int32_t t = 0; t + 1 < stepCount; ++t) {
    buildSystem(in, totalEnergyFlux, working, t, system);
    solveTridiagonal(system, solver, solution);
    for (int32_t i = 0; i < n; ++i) temperature[i][t + 1] = solution[i];
    working = solution;
    reportAverage(reporter, kAverageLabel, working);
    evaluateStep(in, operations, t + 1, working, fluxes, totalEnergyFlux, reporter);
    reportProgress(reporter, t, stepCount);
  }

  reporter.line("... Crank-Nicolson modeling methodology is done!");
  return results;
}

}  // namespace calvora
