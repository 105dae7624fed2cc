// The steady initial flow of the unsteady grid: the discharge accumulated from the
// upstream end and the normal depth of every unsteady node. Run once by the explicit
// scheme before its time loop; writes level 0 (and the discharge of level 1) of the
// routed state.
#pragma once

#include <cstdint>

#include "model/model_state.h"

namespace calvora {

// A node whose arriving discharge (m3/s) is below this runs dry, in the steady sweep and
// in the routing alike.
constexpr double kDryNodeDischarge = 0.0071;

// One node: reads hydraulicStep and firstRowFlag, the node's geometry, roughness and
// slope, the upstream inflow and the lateral and groundwater inflows of the node above.
// A non-positive slope is reported and the run refused (InputError).
void computeSteadyDepth(ModelState& state, int32_t row);

// A dry node: depth, area and discharge of `level`, the section values and the
// velocity of level 0 become 0.
void clearDryNode(ModelState& state, int32_t row, int32_t level);

// Every unsteady node from the upstream end, with hydraulicStep 0.
void runSteadySweep(ModelState& state);

}  // namespace calvora
