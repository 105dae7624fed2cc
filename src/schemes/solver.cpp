#include "schemes/solver.h"

#include <iostream>
#include <string>
#include <utility>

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

void announce(Reporter& reporter, const char* message) {
  reporter.console("\n" + std::string(message) + "\n\n");
  reporter.logLine(message);
}

void sizeMatrices(std::initializer_list<Matrix*> matrices, int32_t rows, int32_t columns) {
  for (Matrix* matrix : matrices) matrix->assign(rows, Series(columns, 0.0));
}

}  // namespace

SchemeResults runMethodChoice(ModelState& state, SetupWorkspace& setup,
                                               const FluxOperations& fluxes, Reporter& reporter) {
  const ConfigFile& config = state.config;
  const std::optional<Methodology> methodology = setup.methodology;
  if (methodology == Methodology::crankNicolson) announce(reporter, "Solving the Crank-Nicolson method...");
  if (methodology == Methodology::rungeKutta) announce(reporter, "Solving the Runge-Kutta method...");
  if (methodology == Methodology::explicitUnsteady) announce(reporter, "Solving the Explicit finite difference method...");

  state.shadingMethod = parseShadingMethod(config.shadingMethod());
  if (state.shadingMethod == ShadingMethod::heightsAndSkyView) {
    announce(reporter, "Solving SW/LW Rad. Flux based on Sky View Factor and provided heights...");
  }
  if (state.shadingMethod == ShadingMethod::fixedPercentages) {
    announce(reporter, "Solving SW/LW Rad. Flux based on fixed coverage percentage values...");
  }
  state.shadowOffsetFactor = config.shadowOffsetFactor();
  state.sensibleHeatMethod = parseSensibleHeatMethod(config.sensibleHeatMethod());

  SchemeSettings settings;
  settings.startHour = config.startHour();
  settings.initialWaterTemperature = config.initialWaterTemperature();
  settings.stepsPerMinute = truncateToInt32(60.0 / state.unsteadyTimeStep);

  computeSkyViewSide1(state);
  computeSkyViewSide2(state);

  SchemeResults results;
  if (methodology == Methodology::crankNicolson) {
    results.fineGrid = runCrankNicolson(state, setup, settings, reporter, fluxes);
  } else if (methodology == Methodology::rungeKutta) {
    results.fineGrid = runRungeKutta(state, setup, settings, reporter, fluxes);
  } else if (methodology == Methodology::explicitUnsteady) {
    results.explicitScheme = runExplicitScheme(state, setup, settings, reporter);
  } else {  // a wrong code (the physical scheme has no model state)
    reporter.line("Wrong modeling methodology code! Check the methodology code and try again.");
  }
  return results;
}

SchemeResults runSolver(ModelState& state, const RunSettings& settings, Reporter& reporter) {
  ModelSetup values = runSetup(state.inputs, state.solarPosition, settings, reporter);
  if (isFineGridScheme(settings.methodology)) checkFlowAreasAndVolumes(values, state.inputs.groundwater);
  SetupWorkspace setup;
  moveIntoModelState(std::move(values), settings, state, setup);  // the temporary bridge
  return runMethodChoice(state, setup, standardFluxOperations(), reporter);
}

}  // namespace calvora
