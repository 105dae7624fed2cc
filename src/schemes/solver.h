// The solver operation: the set-up, the method choice and one of the three schemes.
#pragma once

#include "base/reporter.h"
#include "model/model_state.h"
#include "model/run_settings.h"
#include "model/setup_workspace.h"
#include "schemes/heat_balance.h"

namespace calvora {

// Fills the result matrices of the model state for the configured methodology; the
// set-up's announcements go to reporter.
void runSolver(ModelState& state, const RunSettings& settings, Reporter& reporter);

// What follows the set-up: the scheme and shading announcements, the sizing of the
// result matrices, the bank geometry and the dispatch on setup.methodology.
void runMethodChoice(ModelState& state, SetupWorkspace& setup, const FluxOperations& fluxes);

}  // namespace calvora
