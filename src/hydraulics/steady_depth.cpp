/*
 * Builds the starting flow node by node, going downstream. Each node adds its inflows to the
 * discharge of the node above, then either is cleared as dry or gets its depth from
 * solveNormalDepth, with the depth above as first guess. Rows must therefore run in ascending
 * order, as runSteadySweep does.
 */
#include "hydraulics/steady_depth.h"

#include <cmath>
#include <string>

#include "base/input_error.h"
#include "base/number_format.h"
#include "hydraulics/hydraulics_messages.h"
#include "hydraulics/newton_depth.h"

namespace calvora {

void computeSteadyDepth(UnsteadyFlow& flow, const SchemeInputs& in, int32_t row, Reporter& reporter) {
  constexpr int32_t step = 0;
  const bool first = row == 0;
  Series& discharge = flow.routedDischarge[0];
  if (first) {
    discharge[row] = in.unsteady->forcing.inflow1Discharge[step];
  } else {
    // An upstream discharge of 1.0 with 0.2 lateral and 0.01 groundwater inflow gives 1.21.
    discharge[row] = (in.unsteady->lateralInflows.discharge[row - 1][step] + discharge[row - 1]) +
                     in.unsteady->reach.lateralGroundwaterFlow[row - 1];
  }
  flow.routedDischarge[1][row] = discharge[row];
  flow.routedTemperature[0][row] = in.unsteady->forcing.upstreamTemperature[step];
  flow.routedTemperature[1][row] = in.unsteady->forcing.upstreamTemperature[step];
  if (row == in.spacing.nodeCount) return;

  const double slope = in.unsteady->reach.bedSlope[row];
  // Checked before the dry test, so a bad slope refuses the run even at a dry node, and the square
  // root below gets a positive value.
  if (slope <= 0.0) {
    reportNonPositiveSlope(reporter);
    throw InputError("The bed slope at unsteady node " + std::to_string(row) + " is " + numberText(slope) +
                     "; the explicit finite difference method needs a positive bed slope at every node.");
  }
  const double startDepth = first ? 1.0 : flow.routedDepth[row - 1][0];

  const bool dry = discharge[row] < kDryNodeDischarge;
  if (dry) reportDryChannel(reporter);
  flow.dryFlags[row] = dry ? 1 : 0;
  if (dry) {
    // Also zeroes the level 0 discharge, so the next node starts its sum from 0 plus its own
    // inflows.
    clearDryNode(flow, row, 0);
    return;
  }

  const double width = in.unsteady->reach.bottomWidth[row];
  const double sideSlope = in.unsteady->reach.sideSlope[row];
  // Manning's relation with the known factors on one side: discharge 4, roughness 0.03 and slope
  // 0.0004 give 0.12 / 0.02 = 6.
  const double target = discharge[row] * in.unsteady->reach.roughness[row] / std::sqrt(slope);
  const NormalDepth normal =
      solveNormalDepth(width, sideSlope, target, startDepth, steadyNewtonSettings,
                       DepthSite{"steady initial flow", row, step, discharge[row]});
  flow.routedPerimeter[row] = normal.perimeter;
  flow.routedHydraulicRadius[row] = normal.hydraulicRadius;
  flow.routedDepth[row][0] = normal.depth;
  flow.routedArea[row][0] = normal.area;
  flow.routedVelocity[row][0] = discharge[row] / normal.area;
  // Uses the final depth, whereas the velocity uses the area of the last evaluation: side slope 2,
  // depth 0.5 and width 3 give 5.
  flow.routedTopWidth[row] = (sideSlope + sideSlope) * normal.depth + width;
}

// The section values have no level, so clearing either level wipes them for both.
void clearDryNode(UnsteadyFlow& flow, int32_t row, int32_t level) {
  flow.routedDepth[row][level] = 0.0;
  flow.routedArea[row][level] = 0.0;
  flow.routedPerimeter[row] = 0.0;
  flow.routedHydraulicRadius[row] = 0.0;
  flow.routedTopWidth[row] = 0.0;
  flow.routedHydraulicDepth[row] = 0.0;
  flow.routedVelocity[row][0] = 0.0;
  flow.routedDischarge[level][row] = 0.0;
}

void runSteadySweep(UnsteadyFlow& flow, const SchemeInputs& in, Reporter& reporter) {
  int32_t row = 0;
  double remaining = in.grid.nodeCount;
  // With a node count of 10 and a distance step of 4, remaining runs 10, 6, 2, -2, so rows 0 to 2
  // are computed if the unsteady grid has that many.
  while (remaining >= 0.0 && row < in.spacing.nodeCount) {
    computeSteadyDepth(flow, in, row, reporter);
    remaining = remaining - in.spacing.distanceStep;
    row = row + 1;
  }
}

}  // namespace calvora
