/*
 * Advances the channel flow by one explicit time step, node by node. A water balance gives the
 * discharge arriving at a node, a normal-depth solve turns it into the level 0 section, and
 * central differences with a second solve give level 1, from which the bed exchange follows. A
 * node reads values its upstream neighbour has just stored, so the nodes must run downstream in
 * order. The stability check only reads the flow and reports; it does not change the time step.
 */
#include "hydraulics/unsteady_routing.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "base/number_format.h"
#include "hydraulics/hydraulics_messages.h"
#include "hydraulics/newton_depth.h"
#include "hydraulics/steady_depth.h"

namespace calvora {

namespace {

constexpr double kGravity = 9.8;
constexpr double kFourThirds = 4.0 / 3.0;

void reportUnstableTimeStep(double limit, Reporter& reporter) {
  constexpr const char* kUnstable = "The selected dt for the unsteady calculation is not stable!! ";
  constexpr const char* kAdvice = "The dt should be considered equal to: ";
  constexpr const char* kTail = " as the max alovable dt. ";
  reporter.console(std::string(kUnstable) + '\n' + kAdvice + numberText(limit) + kTail + '\n');
  // The largest finite double takes 317 characters with %f, sign and six decimals included, so it
  // fits without being cut.
  char fixed[400];
  std::snprintf(fixed, sizeof fixed, "%f", limit);
  reporter.logLine(kUnstable);
  reporter.logLine(std::string(kAdvice) + fixed + kTail);
}

// Bed-exchange discharge of a wet node, after its next level is known.
void exchangeWithBed(UnsteadyFlow& flow, const SchemeInputs& in, int32_t node, bool first) {
  const double dx = in.spacing.distanceStep;
  const double fines = in.unsteady->bedMaterial.finesFraction[node];
  // Weights the bed's own conductivity against 0.01 for the fines: a fraction of 0.25 and a
  // conductivity of 0.001 give 0.00075 + 0.0025 = 0.00325.
  const double conductivity = (1.0 - fines) * in.unsteady->bedMaterial.hydraulicConductivity[node] + fines * 0.01;
  const double elevationSlope = in.unsteady->reach.elevationSlope[node];
  double head = elevationSlope * dx;
  if (!first) head = head + (flow.routedDepth[node - 1][1] - flow.routedDepth[node][1]);
  const double nextDischarge = flow.routedDischarge[1][node];
  double exchange = elevationSlope * flow.routedPerimeter[node] * conductivity * head;
  // The bed cannot take more than the node's next discharge. There is no lower cap, so a negative
  // head can give a negative exchange.
  if (exchange > nextDischarge) exchange = nextDischarge;
  flow.hyporheicDischarge[node] = exchange;
}

}  // namespace

void checkUnsteadyTimeStep(const UnsteadyFlow& flow, const SchemeInputs& in, Reporter& reporter) {
  const double dx = in.spacing.distanceStep;
  const double dt = in.spacing.timeStep;
  // The limit is carried from node to node and only shrinks, so the value reported is the smallest
  // found so far.
  double limit = 100000.0;
  double position = 0.0;
  for (int32_t node = 0; position < in.grid.nodeCount && node < in.spacing.nodeCount; ++node) {
    const double velocity = flow.routedVelocity[node][0];
    const double depth = flow.routedDepth[node][0];
    const double radius = flow.routedHydraulicRadius[node];
    const double roughness = in.unsteady->reach.roughness[node];
    // A quotient without a value (0 / 0 at a dry node) compares false and leaves the limit.
    const double courant = dx / (velocity + std::sqrt(kGravity * depth));
    if (courant < limit) limit = courant;
    const double friction = std::pow(radius, kFourThirds) / (kGravity * (roughness * roughness) * velocity);
    if (friction < limit) limit = friction;
    if (dt > limit) reportUnstableTimeStep(limit, reporter);
    // The position is cut to a whole number at each node: a dx of 2.5 gives 0, 2, 4, 6. With dx
    // below 1 it stays 0 and the node count ends the loop.
    position = std::trunc(position + dx);
  }
}

void routeUnsteadyFlow(UnsteadyFlow& flow, const SchemeInputs& in, int32_t node, int32_t step,
                       double evaporationRate, Reporter& reporter) {
  const double dx = in.spacing.distanceStep;
  const double dt = in.spacing.timeStep;
  const bool first = node == 0;
  Series& discharge = flow.routedDischarge[0];
  Series& nextDischarge = flow.routedDischarge[1];

  double upstreamDischarge;
  if (first) {
    discharge[node] = in.unsteady->forcing.inflow1Discharge[step];
    // Read before this call overwrites the slot, so node 0 takes the level 1 discharge left there
    // earlier, not the inflow stored just above.
    upstreamDischarge = nextDischarge[node];
    flow.routedTemperature[0][node] = in.unsteady->forcing.upstreamTemperature[step];
  } else {
    upstreamDischarge = nextDischarge[node - 1];
  }
  // The top width is still the one from before this call. With dx 1, inflows of 0.02 and 0.01,
  // width 2, evaporation 0.000001 and 0.5 from upstream, 0.529998 arrives.
  const double arriving =
      ((in.unsteady->lateralInflows.discharge[node][step] + in.unsteady->reach.lateralGroundwaterFlow[node]) -
       flow.routedTopWidth[node] * evaporationRate * dx) +
      upstreamDischarge;

  const bool dry = arriving < kDryNodeDischarge;
  if (dry) reportDryChannel(reporter);
  flow.dryFlags[node] = dry ? 1 : 0;
  Series& depth = flow.routedDepth[node];
  depth[0] = first ? 1.0 : flow.routedDepth[node - 1][0];

  // Returning here keeps a nearly empty section out of the solver and the divisions by area below.
  // For node 0 the zero also replaces the upstream temperature stored above.
  if (dry) {
    clearDryNode(flow, node, 1);
    flow.hyporheicDischarge[node] = 0.0;
    flow.routedTemperature[0][node] = 0.0;
    return;
  }

  const double width = in.unsteady->reach.bottomWidth[node];
  const double sideSlope = in.unsteady->reach.sideSlope[node];
  const double roughness = in.unsteady->reach.roughness[node];
  const double slope = in.unsteady->reach.bedSlope[node];
  // Manning's equation rearranged so that the unknown section stands alone: area times hydraulic
  // radius to the 2/3 equals this target. A discharge of 0.5, roughness 0.04 and slope 0.01 give
  // 0.2. The bed slope must be positive.
  const double target = arriving * roughness / std::sqrt(slope);
  const DepthSite site{"unsteady flow routing", node, step, arriving};
  Series& area = flow.routedArea[node];
  Series& velocity = flow.routedVelocity[node];

  const NormalDepth current = solveNormalDepth(width, sideSlope, target, depth[0], unsteadyNewtonSettings, site);
  depth[0] = current.depth;
  area[0] = current.area;
  velocity[0] = arriving / current.area;
  flow.routedTopWidth[node] = (sideSlope + sideSlope) * current.depth + width;
  flow.routedHydraulicDepth[node] = current.area / flow.routedTopWidth[node];
  flow.routedPerimeter[node] = current.perimeter;
  flow.routedHydraulicRadius[node] = current.hydraulicRadius;

  if (first) {
    depth[1] = depth[0];
    nextDischarge[node] = discharge[node];
    area[1] = area[0];
    velocity[1] = nextDischarge[node] / area[1];
  } else {
    // Central differences over the neighbours at level 0; the last node is its own
    // downstream neighbour.
    const int32_t below = node == in.spacing.nodeCount - 1 ? node : node + 1;
    const double yc = depth[0], vc = velocity[0];
    const double yu = flow.routedDepth[node - 1][0], vu = flow.routedVelocity[node - 1][0];
    // The downstream node has not been routed in this sweep, so these values predate it, while the
    // upstream ones above are already new.
    const double yd = flow.routedDepth[below][0], vd = flow.routedVelocity[below][0];
    const double courantFactor = dt / (2.0 * dx);

    // Continuity in explicit form. With yu 0.5, yc 0.4, yd 0.3, vu 1.2, vc 1, vd 0.8 and a factor
    // of 0.25, the depth rises by 0.36 * 0.25 to 0.49.
    const double y1 = (((yu - yd) * vc + (vu - vd) * yc) * courantFactor) + yc;
    depth[1] = y1;
    area[1] = sectionArea(width, sideSlope, y1);
    flow.routedPerimeter[node] = sectionPerimeter(width, sideSlope, y1);
    const double radius1 = area[1] / flow.routedPerimeter[node];
    flow.routedHydraulicRadius[node] = radius1;

    const double velocitySum = vu + vd;
    const double frictionSlope =
        0.5 * (velocitySum * velocitySum) * (roughness * roughness) / std::pow(radius1, kFourThirds);
    velocity[1] = ((yd - yu) * (kGravity * dt / (2.0 * dx)) - (slope - frictionSlope) * (kGravity * dt)) +
                  (courantFactor * vc * (vd - vu) + vc);

    // The target is the same as for level 0. The solved depth replaces y1, whose effect remains in
    // velocity[1] through the friction radius.
    const NormalDepth next = solveNormalDepth(width, sideSlope, target, y1, unsteadyNewtonSettings, site);
    depth[1] = next.depth;
    area[1] = next.area;
    flow.routedPerimeter[node] = next.perimeter;
    flow.routedHydraulicRadius[node] = next.hydraulicRadius;
    flow.routedTopWidth[node] = (sideSlope + sideSlope) * next.depth + width;
    flow.routedHydraulicDepth[node] = area[1] / flow.routedTopWidth[node];
    nextDischarge[node] = velocity[1] * area[1];
  }
  // Must come last, because it reads the level 1 depth, the perimeter and the next discharge set
  // above.
  exchangeWithBed(flow, in, node, first);
}

}  // namespace calvora
