// The water temperature of the unsteady grid advanced by one unsteady step with a
// predictor-corrector scheme: upwind advection, central dispersion, a heat source and
// the mixing of the arriving water with tributary, bed and groundwater inflows.
// Level 0 of flow.routedTemperature is the last step, level 1 the new one.
// lateralTemperature: the temperature of the lateral inflow, [unsteady node][unsteady step].
#pragma once

#include <cstdint>

#include "base/reporter.h"
#include "base/series.h"
#include "hydraulics/unsteady_flow.h"
#include "model/scheme_inputs.h"

namespace calvora {

// Temperature change at node i, level L (0 or 1), step t from mixing the water that
// arrives from node i - 1 with the node's inflows; writes mixingCorrection[L][i] only
// when the node's next discharge and the arriving discharge are positive. i >= 1.
void mixInflows(UnsteadyFlow& flow, const SchemeInputs& in, const Matrix& lateralTemperature, int32_t node,
                int32_t level, int32_t step);

// heatSourceRate: degrees per second per unsteady node.
void advanceTemperaturePredictor(UnsteadyFlow& flow, const SchemeInputs& in, const Matrix& lateralTemperature,
                                 const Series& heatSourceRate, int32_t step);

// Completes the step, warns (console and run log) for every node outside 0 .. 50
// degrees, and copies the new temperatures into level 0 and routedTemperatureOut.
void advanceTemperatureCorrector(UnsteadyFlow& flow, const SchemeInputs& in, const Matrix& lateralTemperature,
                                 const Series& heatSourceRate, int32_t step, Reporter& reporter);

}  // namespace calvora
