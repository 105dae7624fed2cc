// The unsteady flow of the explicit scheme, one unsteady time step at a time: the
// stability check of the configured time step and the routing of one node (discharge,
// depths, velocities of the next level, hyporheic exchange with the bed).
#pragma once

#include <cstdint>

#include "model/model_state.h"

namespace calvora {

// Compares unsteadyTimeStep with the Courant and friction limits of the nodes at level
// 0; warns on the console and in the run log after every node once the limit is passed.
void checkUnsteadyTimeStep(ModelState& state);

// Routes unsteady node `node` at unsteady step `step`; the caller runs the nodes in
// order from the upstream end, with firstRowFlag 1 for node 0 only. Reads the
// evaporationRate left by the node evaluated before.
void routeUnsteadyFlow(ModelState& state, int32_t node, int32_t step);

}  // namespace calvora
