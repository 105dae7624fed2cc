// The Crank-Nicolson scheme on the fine grid (methodology 1): all nodes are unknowns
// of a tridiagonal system per step, the upstream series is a virtual node above node
// 0, the outlet has zero gradient. Returns the matrices it writes, the water
// temperature and the total flux (flux × 60). Keeps nothing else of nodes × steps: each
// step reads the temperatures and fluxes of the step before.
#pragma once

#include "base/reporter.h"
#include "model/scheme_inputs.h"
#include "schemes/heat_balance.h"
#include "schemes/scheme_settings.h"

namespace calvora {

// Needs nodeCount >= 2 and timeStepCount >= 1. The average and progress lines of every
// step and the closing line go to reporter, and so do the flux operations' messages.
FineGridResults runCrankNicolson(const SchemeInputs& in,
                                 const SchemeSettings& settings, Reporter& reporter,
                                 const FluxOperations& operations = standardFluxOperations());

}  // namespace calvora
