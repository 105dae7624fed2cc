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

// Runs the configured methodology: the fine-grid schemes fill the result matrices of the
// model state, the explicit scheme returns its results (nothing for the others). The
// set-up's announcements and the method choice's messages go to reporter.
std::optional<ExplicitResults> runSolver(ModelState& state, const RunSettings& settings, Reporter& reporter);

// What follows the set-up: the scheme and shading announcements, the sizing of the
// fine-grid result matrices, the bank geometry and the dispatch on setup.methodology.
std::optional<ExplicitResults> runMethodChoice(ModelState& state, SetupWorkspace& setup,
                                               const FluxOperations& fluxes, Reporter& reporter);

}  // namespace calvora
