/*
 * Takes a run from its inputs to the results of one scheme. runSolver builds the setup and checks
 * it for the fine-grid schemes, then runMethodChoice announces the choices, gathers the scheme's
 * inputs and settings, and calls the scheme that the methodology names. The setup stays alive in
 * runSolver until the scheme has returned.
 */
#include "schemes/solver.h"

#include <string>

#include "base/truncation.h"
#include "fluxes/sky_view.h"
#include "model/finite_input_checks.h"
#include "model/scheme_inputs.h"
#include "model/setup.h"
#include "schemes/crank_nicolson.h"
#include "schemes/explicit_scheme.h"
#include "schemes/runge_kutta.h"

namespace calvora {

namespace {

// The console text is set off by line breaks; the log gets the bare message.
void announce(Reporter& reporter, const char* message) {
  std::string text("\n");  // built up in place: g++ 12 warns (falsely) on "\n" + std::string
  text.append(message).append("\n\n");
  reporter.console(text);
  reporter.logLine(message);
}

}  // namespace

// The two methods come from the run settings and the two numbers from the configuration.
FluxOptions fluxOptions(const ConfigFile& config, const RunSettings& settings) {
  FluxOptions flux;
  flux.shadingMethod = settings.shadingMethod;
  flux.sensibleHeatMethod = settings.sensibleHeatMethod;
  flux.shadowOffsetFactor = config.shadowOffsetFactor();
  flux.extinctionPathLength = config.extinctionPathLength();
  return flux;
}

SchemeResults runMethodChoice(const ModelInputs& inputs, const ModelSetup& setup, const TerrainGrid& terrain,
                              const RunSettings& runSettings, const FluxOperations& fluxes, Reporter& reporter) {
  const ConfigFile& config = inputs.config;
  const std::optional<Methodology> methodology = runSettings.methodology;
  // An empty methodology equals none of these values, so it announces nothing and ends in the last
  // branch of the dispatch below.
  if (methodology == Methodology::crankNicolson) announce(reporter, "Solving the Crank-Nicolson method...");
  if (methodology == Methodology::rungeKutta) announce(reporter, "Solving the Runge-Kutta method...");
  if (methodology == Methodology::explicitUnsteady) announce(reporter, "Solving the Explicit finite difference method...");

  const FluxOptions flux = fluxOptions(config, runSettings);
  // A shading method other than these two gets no message here, and the run goes on.
  if (flux.shadingMethod == ShadingMethod::heightsAndSkyView) {
    announce(reporter, "Solving SW/LW Rad. Flux based on Sky View Factor and provided heights...");
  }
  if (flux.shadingMethod == ShadingMethod::fixedPercentages) {
    announce(reporter, "Solving SW/LW Rad. Flux based on fixed coverage percentage values...");
  }

  SchemeSettings settings;
  settings.startHour = config.startHour();
  settings.initialWaterTemperature = config.initialWaterTemperature();
  // Whole steps only: a time step of 8 s gives 7.5, kept as 7, and one of 90 s gives 0, which
  // runExplicitScheme rejects with an InputError.
  settings.stepsPerMinute = truncateToInt32(60.0 / setup.unsteadySpacing.timeStep);

  const BankViews banks = bankViews(setup.reach.shading, setup.grid.nodeCount);
  // Filled by position, so the order must match the members of SchemeInputs. The unsteady pointer
  // aims into setup and is null when there is no unsteady grid.
  const SchemeInputs in{setup.grid,
                        setup.reach,
                        setup.forcing,
                        setup.unsteadySpacing,
                        setup.unsteady ? &*setup.unsteady : nullptr,
                        banks,
                        terrain,
                        flux};

  // At most one member is filled; a wrong code returns both as constructed.
  SchemeResults results;
  if (methodology == Methodology::crankNicolson) {
    results.fineGrid = runCrankNicolson(in, settings, reporter, fluxes);
  } else if (methodology == Methodology::rungeKutta) {
    results.fineGrid = runRungeKutta(in, settings, reporter, fluxes);
  } else if (methodology == Methodology::explicitUnsteady) {
    // Takes no flux operations, so a caller's substitutes act on the fine-grid schemes only.
    results.explicitScheme = runExplicitScheme(in, settings, reporter);
  } else {  // a wrong code (the physical scheme has its own run)
    reporter.line("Wrong modeling methodology code! Check the methodology code and try again.");
  }
  return results;
}

SchemeResults runSolver(const ModelInputs& inputs, const SolarPosition& solarPosition, const TerrainGrid& terrain,
                        const RunSettings& settings, Reporter& reporter) {
  const ModelSetup setup = runSetup(inputs, solarPosition, settings, reporter);
  // Comes before the scheme runs, because the Runge-Kutta slopes divide by flow area and volume.
  if (isFineGridScheme(settings.methodology)) checkFlowAreasAndVolumes(setup, inputs.groundwater);
  return runMethodChoice(inputs, setup, terrain, settings, standardFluxOperations(), reporter);
}

}  // namespace calvora
