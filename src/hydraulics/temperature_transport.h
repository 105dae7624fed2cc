// The water temperature of the unsteady grid advanced by one unsteady step with a
// predictor-corrector scheme: upwind advection, central dispersion, a heat source and
// the mixing of the arriving water with tributary, bed and groundwater inflows.
// Level 0 of routedTemperature is the last step, level 1 the new one.
#pragma once

#include <cstdint>

#include "model/model_state.h"

namespace calvora {

// Temperature change at node i, level L (0 or 1), step t from mixing the water that
// arrives from node i - 1 with the node's inflows; writes mixingCorrection[L][i] only
// when the node's next discharge and the arriving discharge are positive. i >= 1.
void mixInflows(ModelState& state, int32_t node, int32_t level, int32_t step);

// heatSourceRate: degrees per second per unsteady node.
void advanceTemperaturePredictor(ModelState& state, const Series& heatSourceRate, int32_t step);

// Completes the step, warns for every node outside 0 .. 50 degrees, and copies the new
// temperatures into level 0 and routedTemperatureOut.
void advanceTemperatureCorrector(ModelState& state, const Series& heatSourceRate, int32_t step);

}  // namespace calvora
