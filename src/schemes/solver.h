// The solver operation: the set-up, the method choice and one of the three schemes.
#pragma once

#include <optional>

#include "base/reporter.h"
#include "model/model_state.h"
#include "model/run_settings.h"
#include "model/setup_workspace.h"
#include "schemes/explicit_scheme.h"
#include "schemes/heat_balance.h"

namespace calvora {

// What the scheme of the run returns for the result files: the fine-grid results of
// Crank-Nicolson or Runge-Kutta, or the explicit scheme's; neither for a wrong code.
struct SchemeResults {
  std::optional<FineGridResults> fineGrid;
  std::optional<ExplicitResults> explicitScheme;
};

// Runs the configured methodology and returns its results. The set-up's announcements
// and the method choice's and schemes' messages go to reporter.
SchemeResults runSolver(ModelState& state, const RunSettings& settings, Reporter& reporter);

// What follows the set-up: the scheme and shading announcements, the bank geometry and
// the dispatch on setup.methodology, as runSolver.
SchemeResults runMethodChoice(ModelState& state, SetupWorkspace& setup, const FluxOperations& fluxes,
                              Reporter& reporter);

}  // namespace calvora
