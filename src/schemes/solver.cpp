#include "schemes/solver.h"

#include <initializer_list>
#include <iostream>
#include <utility>

#include "base/run_log.h"
#include "base/truncation.h"
#include "fluxes/sky_view.h"
#include "model/finite_input_checks.h"
#include "model/model_state_bridge.h"
#include "model/setup.h"
#include "schemes/crank_nicolson.h"
#include "schemes/explicit_scheme.h"
#include "schemes/runge_kutta.h"

namespace calvora {

namespace {

void announce(const char* message) {
  std::cout << '\n' << message << "\n\n";
  appendLogLine(message);
}

void sizeMatrices(std::initializer_list<Matrix*> matrices, int32_t rows, int32_t columns) {
  for (Matrix* matrix : matrices) matrix->assign(rows, Series(columns, 0.0));
}

}  // namespace

void runMethodChoice(ModelState& state, SetupWorkspace& setup, const FluxOperations& fluxes) {
  const ConfigFile& config = state.config;
  const std::optional<Methodology> methodology = setup.methodology;
  if (methodology == Methodology::crankNicolson) announce("Solving the Crank-Nicolson method...");
  if (methodology == Methodology::rungeKutta) announce("Solving the Runge-Kutta method...");
  if (methodology == Methodology::explicitUnsteady) announce("Solving the Explicit finite difference method...");

  state.shadingMethod = parseShadingMethod(config.shadingMethod());
  if (state.shadingMethod == ShadingMethod::heightsAndSkyView) {
    announce("Solving SW/LW Rad. Flux based on Sky View Factor and provided heights...");
  }
  if (state.shadingMethod == ShadingMethod::fixedPercentages) {
    announce("Solving SW/LW Rad. Flux based on fixed coverage percentage values...");
  }
  state.shadowOffsetFactor = config.shadowOffsetFactor();
  state.sensibleHeatMethod = parseSensibleHeatMethod(config.sensibleHeatMethod());

  const int32_t nodes = state.nodeCount;
  const int32_t steps = state.timeStepCount;
  sizeFineGridResults(state);

  SchemeSettings settings;
  settings.startHour = config.startHour();
  settings.initialWaterTemperature = config.initialWaterTemperature();
  settings.stepsPerMinute = truncateToInt32(60.0 / state.unsteadyTimeStep);
  state.minuteCount = steps * 60;
  // Only the explicit scheme fills the per-minute and per-hour matrices, and only the
  // total flux and temperature ones reach the result files: the other methods leave all
  // 26 empty, the explicit scheme the 22 that no file shows.
  if (methodology == Methodology::explicitUnsteady) {
    sizeMatrices({&state.minutelyTotalFlux, &state.minutelyTemperature}, nodes, state.minuteCount);
    sizeMatrices({&state.hourlyTotalFlux, &state.hourlyTemperature}, state.unsteadyNodeCount, steps);
  }

  computeSkyViewSide1(state);
  computeSkyViewSide2(state);

  if (methodology == Methodology::crankNicolson) {
    runCrankNicolson(state, setup, settings, fluxes);
  } else if (methodology == Methodology::explicitUnsteady) {
    runExplicitScheme(state, setup, settings);
  } else if (methodology == Methodology::rungeKutta) {
    runRungeKutta(state, setup, settings, fluxes);
  } else {  // a wrong code (the physical scheme has no model state)
    const char* message = "Wrong modeling methodology code! Check the methodology code and try again.";
    std::cout << message << '\n';
    appendLogLine(message);
  }
}

void runSolver(ModelState& state, const RunSettings& settings, Reporter& reporter) {
  ModelSetup values = runSetup(state.inputs, state.solarPosition, settings, reporter);
  if (isFineGridScheme(settings.methodology)) checkFlowAreasAndVolumes(values, state.inputs.groundwater);
  SetupWorkspace setup;
  moveIntoModelState(std::move(values), settings, state, setup);  // the temporary bridge
  runMethodChoice(state, setup, standardFluxOperations());
}

}  // namespace calvora
