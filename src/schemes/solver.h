// The solver operation: the set-up, the method choice and one of the three schemes.
#pragma once

#include "model/model_state.h"
#include "model/setup_workspace.h"
#include "schemes/heat_balance.h"

namespace calvora {

// Fills the result matrices of the model state for the configured methodology.
void runSolver(ModelState& state);

// What follows the set-up: the scheme and shading announcements, the sizing of the
// result matrices, the bank geometry and the dispatch on setup.methodology.
void runMethodChoice(ModelState& state, SetupWorkspace& setup, const FluxOperations& fluxes);

}  // namespace calvora
