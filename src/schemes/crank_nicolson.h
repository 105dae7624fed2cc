// The Crank-Nicolson scheme on the fine grid (methodology 1): all nodes are unknowns
// of a tridiagonal system per step, the upstream series is a virtual node above node
// 0, the outlet has zero gradient. Fills waterTemperature, totalEnergyFlux (flux × 60),
// the component flux matrices and implicitSolution.
#pragma once

#include "model/model_state.h"
#include "model/setup_workspace.h"
#include "schemes/heat_balance.h"
#include "schemes/scheme_settings.h"

namespace calvora {

// Needs nodeCount >= 2, timeStepCount >= 1 and the flux matrices sized by the method
// choice.
void runCrankNicolson(ModelState& state, const SetupWorkspace& setup, const SchemeSettings& settings,
                      const FluxOperations& fluxes = standardFluxOperations());

}  // namespace calvora
