// The Crank-Nicolson scheme on the fine grid (methodology 1): all nodes are unknowns
// of a tridiagonal system per step, the upstream series is a virtual node above node
// 0, the outlet has zero gradient. Fills the result matrices waterTemperature and
// totalEnergyFlux (flux × 60), and implicitSolution; the flux series are left at the last
// step. Keeps nothing else of nodes × steps: each step reads the temperatures and fluxes
// of the step before.
#pragma once

#include "model/model_state.h"
#include "model/setup_workspace.h"
#include "schemes/heat_balance.h"
#include "schemes/scheme_settings.h"

namespace calvora {

// Needs nodeCount >= 2, timeStepCount >= 1 and the flux series sized by the method
// choice.
void runCrankNicolson(ModelState& state, const SetupWorkspace& setup, const SchemeSettings& settings,
                      const FluxOperations& fluxes = standardFluxOperations());

}  // namespace calvora
