// The solver of the legacy schemes (methodologies 1 to 3): the set-up, the method choice
// and one of the three schemes, returning what the result files show.
#pragma once

#include <optional>

#include "base/reporter.h"
#include "inputs/model_inputs.h"
#include "model/model_setup.h"
#include "model/run_settings.h"
#include "model/scheme_inputs.h"
#include "schemes/explicit_scheme.h"
#include "schemes/heat_balance.h"
#include "sun/solar_position.h"
#include "sun/terrain_grid.h"

namespace calvora {

// What the scheme of the run returns for the result files: the fine-grid results of
// Crank-Nicolson or Runge-Kutta, or the explicit scheme's; neither for a wrong code.
struct SchemeResults {
  std::optional<FineGridResults> fineGrid;
  std::optional<ExplicitResults> explicitScheme;
};

// Runs the configured methodology and returns its results. The set-up's announcements
// and the method choice's and schemes' messages go to reporter.
SchemeResults runSolver(const ModelInputs& inputs, const SolarPosition& solarPosition, const TerrainGrid& terrain,
                        const RunSettings& settings, Reporter& reporter);

// The flux operations' settings: the shading and sensible-heat methods of the run
// settings, the shadow offset factor and extinction path length of the configuration.
FluxOptions fluxOptions(const ConfigFile& config, const RunSettings& settings);

// What follows the set-up: the scheme and shading announcements, the flux settings, the
// bank views and the dispatch on the methodology, as runSolver.
SchemeResults runMethodChoice(const ModelInputs& inputs, const ModelSetup& setup, const TerrainGrid& terrain,
                              const RunSettings& settings, const FluxOperations& fluxes, Reporter& reporter);

}  // namespace calvora
