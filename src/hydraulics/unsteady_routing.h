// The unsteady flow of the explicit scheme, one unsteady time step at a time: the
// stability check of the configured time step and the routing of one node (discharge,
// depths, velocities of the next level, hyporheic exchange with the bed).
#pragma once

#include <cstdint>

#include "base/reporter.h"
#include "hydraulics/unsteady_flow.h"
#include "model/scheme_inputs.h"

namespace calvora {

// Compares unsteadyTimeStep with the Courant and friction limits of the nodes at level
// 0 of the flow; warns (console and run log) after every node once the limit is passed.
void checkUnsteadyTimeStep(const UnsteadyFlow& flow, const SchemeInputs& in, Reporter& reporter);

// Routes unsteady node `node` at unsteady step `step`; the caller runs the nodes in
// order from the upstream end (node 0, the upstream boundary, first). evaporationRate
// (m/s) is the rate of the node whose fluxes were evaluated before this one (the last
// node of the step before for node 0; 0 before the first); it takes water over the
// node's water-surface width. A node that runs dry is reported.
void routeUnsteadyFlow(UnsteadyFlow& flow, const SchemeInputs& in, int32_t node, int32_t step,
                       double evaporationRate, Reporter& reporter);

}  // namespace calvora
