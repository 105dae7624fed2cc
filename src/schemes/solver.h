// The solver operation: the set-up, the method choice and one of the three schemes.
#pragma once

#include <optional>

#include "base/reporter.h"
#include "model/model_state.h"
#include "model/setup_workspace.h"
#include "schemes/heat_balance.h"

namespace calvora {

// Runs the configured methodology: the results of Crank-Nicolson and Runge-Kutta are
// returned, the explicit scheme fills its matrices of the model state, a wrong code
// returns nothing. The method choice and the fine-grid schemes report to reporter.
std::optional<FineGridResults> runSolver(ModelState& state, Reporter& reporter);

// What follows the set-up: the scheme and shading announcements, the bank geometry and
// the dispatch on setup.methodology, as runSolver.
std::optional<FineGridResults> runMethodChoice(ModelState& state, SetupWorkspace& setup,
                                               const FluxOperations& fluxes, Reporter& reporter);

}  // namespace calvora
