#include "hydraulics/steady_depth.h"

#include <cmath>
#include <string>

#include "base/input_error.h"
#include "base/number_format.h"
#include "hydraulics/hydraulics_messages.h"
#include "hydraulics/newton_depth.h"

namespace calvora {

void computeSteadyDepth(ModelState& state, int32_t row) {
  const int32_t step = state.hydraulicStep;
  const bool first = state.firstRowFlag == 1;
  Series& discharge = state.routedDischarge[0];
  if (first) {
    discharge[row] = state.inflow1DischargeUnsteady[step];
  } else {
    discharge[row] = (state.lateralDischarge[row - 1][step] + discharge[row - 1]) +
                     state.lateralGroundwaterFlow[row - 1];
  }
  state.routedDischarge[1][row] = discharge[row];
  state.routedTemperature[0][row] = state.upstreamTemperatureUnsteady[step];
  state.routedTemperature[1][row] = state.upstreamTemperatureUnsteady[step];
  if (row == state.unsteadyNodeCount) return;

  const double slope = state.unsteadyBedSlope[row];
  if (slope <= 0.0) {
    reportNonPositiveSlope();
    throw InputError("The bed slope at unsteady node " + std::to_string(row) + " is " + numberText(slope) +
                     "; the explicit finite difference method needs a positive bed slope at every node.");
  }
  const double startDepth = first ? 1.0 : state.routedDepth[row - 1][0];

  const bool dry = discharge[row] < kDryNodeDischarge;
  if (dry) reportDryChannel();
  state.dryFlags[row] = dry ? 1 : 0;
  if (dry) {
    clearDryNode(state, row, 0);
    return;
  }

  const double width = state.unsteadyBottomWidth[row];
  const double sideSlope = state.unsteadySideSlope[row];
  const double target = discharge[row] * state.unsteadyRoughness[row] / std::sqrt(slope);
  const NormalDepth normal =
      solveNormalDepth(width, sideSlope, target, startDepth, steadyNewtonSettings,
                       DepthSite{"steady initial flow", row, step, discharge[row]});
  state.routedPerimeter[row] = normal.perimeter;
  state.routedHydraulicRadius[row] = normal.hydraulicRadius;
  state.routedDepth[row][0] = normal.depth;
  state.routedArea[row][0] = normal.area;
  state.routedVelocity[row][0] = discharge[row] / normal.area;
  state.routedTopWidth[row] = (sideSlope + sideSlope) * normal.depth + width;
}

void clearDryNode(ModelState& state, int32_t row, int32_t level) {
  state.routedDepth[row][level] = 0.0;
  state.routedArea[row][level] = 0.0;
  state.routedPerimeter[row] = 0.0;
  state.routedHydraulicRadius[row] = 0.0;
  state.routedTopWidth[row] = 0.0;
  state.routedHydraulicDepth[row] = 0.0;
  state.routedVelocity[row][0] = 0.0;
  state.routedDischarge[level][row] = 0.0;
}

void runSteadySweep(ModelState& state) {
  state.hydraulicStep = 0;
  state.sweepRow = 0;
  state.firstRowFlag = 1;
  double remaining = state.nodeCount;
  while (remaining >= 0.0 && state.sweepRow < state.unsteadyNodeCount) {
    computeSteadyDepth(state, state.sweepRow);
    remaining = remaining - state.distanceStep;
    state.sweepRow = state.sweepRow + 1;
    state.firstRowFlag = 0;
  }
}

}  // namespace calvora
