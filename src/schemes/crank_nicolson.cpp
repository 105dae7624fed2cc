#include "schemes/crank_nicolson.h"

#include <iostream>

#include "app/run_log.h"
#include "schemes/tridiagonal.h"

namespace calvora {

namespace {

void storeEnergyFlux(ModelState& state, int32_t step) {
  for (int32_t i = 0; i < state.nodeCount; ++i) {
    state.totalEnergyFlux[i][step] = totalSurfaceFlux(state, i, step) * 60.0;
  }
}

void evaluateStep(ModelState& state, const SetupWorkspace& setup, const FluxOperations& fluxes,
                  int32_t step, const Series& waterTemperature) {
  fluxes.evaluateShortwave(state, setup, step);
  assembleShortwave(state, step, setup.weatherCol2Series[step]);
  fluxes.evaluateHeatExchange(state, setup, step, waterTemperature);
  storeEnergyFlux(state, step);
}

// Right-hand side of step t (old coefficients, temperatures of step t) and the matrix
// of step t + 1 (new coefficients). The coefficients are formed here per step with
// the operations of the full coefficient table.
void buildSystem(const ModelState& state, const SetupWorkspace& setup, const Series& temperature,
                 int32_t t, TridiagonalSystem& system) {
  const int32_t n = state.nodeCount;
  const double dt = setup.stepSeconds;
  const Matrix& qf = setup.faceDischargePerStep;
  const Matrix& ql = setup.groundwaterInflowPerStep;
  const Series& tg = setup.groundwaterTemperature;
  const Series& tu = setup.upstreamTemperatureSeries;
  for (int32_t i = 0; i < n; ++i) {
    const double v = setup.nodeVolume[i][0];
    const double surface =
        (((state.totalEnergyFlux[i][t] * state.topWidth[i][t]) * dt) / 4182000.0) / state.flowArea[i][t];

    const double lowerOld = qf[i][t] * dt / (v * (-4.0));
    const double upstreamOld = qf[i][t] * dt / (v * 4.0);
    const double downstreamOld = qf[i + 1][t] * dt / (v * 4.0);
    const double lateralOld = ql[i][t] * dt / (v + v);
    const double upperOld = qf[i + 1][t] * dt / (v * 4.0);
    const double diagonalOld = ((lowerOld + 1.0) + upperOld) - lateralOld;
    const double inflowWeight = ql[i][t] < 0 ? 0.0 : ql[i][t] * dt / setup.nodeVolume[i][t];

    const double here = temperature[i];
    const double below = i + 1 < n ? temperature[i + 1] : here;
    double r;
    if (i == 0) {
      r = ((((tu[t] * upstreamOld) + (diagonalOld * here)) - (downstreamOld * below)) + (tg[0] * inflowWeight)) +
          surface;
      r = r - lowerOld * tu[t + 1];
    } else {
      const double above = temperature[i - 1];
      r = ((((above * upstreamOld) + (diagonalOld * here)) - (below * downstreamOld)) + (inflowWeight * tg[i])) +
          surface;
    }
    system.rightHandSide[i] = r;

    const double lowerNew = qf[i][t + 1] * dt / (v * (-4.0));
    const double upstreamNew = qf[i][t + 1] * dt / (v * 4.0);
    const double downstreamNew = qf[i + 1][t + 1] * dt / (v * 4.0);
    const double lateralNew = ql[i][t + 1] * dt / (v + v);
    const double diagonalNew = ((upstreamNew + 1.0) - downstreamNew) + lateralNew;
    const double upperNew = qf[i + 1][t + 1] * dt / (v * 4.0);
    system.lower[i] = lowerNew;
    system.upper[i] = upperNew;
    system.diagonal[i] = i + 1 < n ? diagonalNew : diagonalNew + upperNew;
  }
}

}  // namespace

void runCrankNicolson(ModelState& state, const SetupWorkspace& setup, const SchemeSettings& settings,
                      const FluxOperations& fluxes) {
  const int32_t n = state.nodeCount;
  const int32_t stepCount = state.timeStepCount;

  state.waterTemperature.assign(n, Series(stepCount, 0.0));
  for (int32_t i = 0; i < n; ++i) state.waterTemperature[i][0] = settings.initialWaterTemperature;
  Series working(n, settings.initialWaterTemperature);

  fluxes.computeReflectivity(state);
  evaluateStep(state, setup, fluxes, 0, working);

  TridiagonalSystem system;
  system.resize(n);
  TridiagonalSolver solver;
  solver.resize(n);
  state.implicitSolution.assign(n, 0.0);

  for (int32_t t = 0; t + 1 < stepCount; ++t) {
    buildSystem(state, setup, working, t, system);
    solveTridiagonal(system, solver, state.implicitSolution);
    for (int32_t i = 0; i < n; ++i) state.waterTemperature[i][t + 1] = state.implicitSolution[i];
    working = state.implicitSolution;
    reportAverage(kAverageLabel, working);
    evaluateStep(state, setup, fluxes, t + 1, working);
    reportProgress(t, stepCount);
  }

  const char* done = "... Crank-Nicolson modeling methodology is done!";
  std::cout << done << '\n';
  appendLogLine(done);
}

}  // namespace calvora
