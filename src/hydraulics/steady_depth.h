// The steady initial flow of the unsteady grid: the discharge accumulated from the
// upstream end and the normal depth of every unsteady node, from the inflows of unsteady
// step 0. Run once by the explicit scheme before its time loop; writes level 0 (and the
// discharge of level 1) of the flow.
#pragma once

#include <cstdint>

#include "base/reporter.h"
#include "hydraulics/unsteady_flow.h"
#include "model/scheme_inputs.h"

namespace calvora {

// A node whose arriving discharge (m3/s) is below this runs dry, in the steady sweep and
// in the routing alike.
constexpr double kDryNodeDischarge = 0.0071;

// One node, the upstream boundary for row 0: reads the node's geometry, roughness and
// slope, the upstream inflow and the lateral and groundwater inflows of the node above
// (state), and the flow of the node above. A non-positive slope is reported and the run
// refused (InputError); a dry node is reported.
void computeSteadyDepth(UnsteadyFlow& flow, const SchemeInputs& in, int32_t row, Reporter& reporter);

// A dry node: depth, area and discharge of `level`, the section values and the
// velocity of level 0 become 0.
void clearDryNode(UnsteadyFlow& flow, int32_t row, int32_t level);

// Every unsteady node from the upstream end while it lies inside the reach.
void runSteadySweep(UnsteadyFlow& flow, const SchemeInputs& in, Reporter& reporter);

}  // namespace calvora
