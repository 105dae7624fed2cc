#include "schemes/solver.h"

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

}  // namespace

std::optional<ExplicitResults> runMethodChoice(ModelState& state, SetupWorkspace& setup,
                                               const FluxOperations& fluxes, Reporter& reporter) {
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

  sizeFineGridResults(state);

  SchemeSettings settings;
  settings.startHour = config.startHour();
  settings.initialWaterTemperature = config.initialWaterTemperature();
  settings.stepsPerMinute = truncateToInt32(60.0 / state.unsteadyTimeStep);

  computeSkyViewSide1(state);
  computeSkyViewSide2(state);

  std::optional<ExplicitResults> explicitResults;
  if (methodology == Methodology::crankNicolson) {
    runCrankNicolson(state, setup, settings, fluxes);
  } else if (methodology == Methodology::explicitUnsteady) {
    explicitResults = runExplicitScheme(state, setup, settings, reporter);
  } else if (methodology == Methodology::rungeKutta) {
    runRungeKutta(state, setup, settings, fluxes);
  } else {  // a wrong code (the physical scheme has no model state)
    const char* message = "Wrong modeling methodology code! Check the methodology code and try again.";
    std::cout << message << '\n';
    appendLogLine(message);
  }
  return explicitResults;
}

std::optional<ExplicitResults> runSolver(ModelState& state, const RunSettings& settings, Reporter& reporter) {
  ModelSetup values = runSetup(state.inputs, state.solarPosition, settings, reporter);
  if (isFineGridScheme(settings.methodology)) checkFlowAreasAndVolumes(values, state.inputs.groundwater);
  SetupWorkspace setup;
  moveIntoModelState(std::move(values), settings, state, setup);  // the temporary bridge
  return runMethodChoice(state, setup, standardFluxOperations(), reporter);
}

}  // namespace calvora
