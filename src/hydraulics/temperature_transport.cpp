/*
 * Moves the water temperature forward one time step in two passes over the nodes. The predictor
 * steps from level 0 to a first estimate in level 1; the corrector recomputes the rate from that
 * estimate, averages both rates and copies level 1 back to level 0. The predictor must run first
 * in each step, because the corrector reads the rates, dispersion coefficients and boundary
 * temperature it leaves in the flow. Both add the effect of inflows through mixInflows and share
 * transportRate.
 */
#include "hydraulics/temperature_transport.h"

#include <cmath>
#include <string>
#include <string_view>

namespace calvora {

namespace {

// The console gets both sentences in one piece, the log one line each. The run goes on afterwards.
void reportUnstableModel(Reporter& reporter) {
  constexpr std::string_view kUnstable = "Model is unstable.  There could be a variety of reasons for this.";
  constexpr std::string_view kAdvice =
      "Check your input data, or try decreasing time step and/or increasing distance step.";
  reporter.console(std::string(kUnstable) + '\n' + std::string(kAdvice) + '\n');
  reporter.logLine(kUnstable);
  reporter.logLine(kAdvice);
}

// Node i + 1 while it lies inside the reach, else node i itself.
int32_t downstreamNode(const SchemeInputs& in, int32_t node) {
  // With a node count of 10 and a distance step of 4, node 1 gives 2 and node 2 gives itself. At
  // the end the downstream difference is then zero.
  return in.grid.nodeCount - (node + 1) * in.spacing.distanceStep > 0.0 ? node + 1 : node;
}

bool insideReach(const SchemeInputs& in, int32_t node) {
  return in.grid.nodeCount - node * in.spacing.distanceStep >= 0.0 && node < in.spacing.nodeCount;
}

// Rate of change at a wet node from the upstream, own and downstream temperatures.
double transportRate(const UnsteadyFlow& flow, const SchemeInputs& in, double upstream, double own, double downstream,
                     double dispersion, double source, int32_t node) {
  const double dx = in.spacing.distanceStep;
  // Dispersion follows the second difference, advection the difference to the upstream node. With
  // temperatures 14, 15, 16, velocity 0.5, dx 2 and no source, dispersion adds 0 and the rate is
  // -0.25.
  return (((downstream - (own + own)) + upstream) * dispersion) / (dx * dx) -
         ((own - upstream) * flow.routedVelocity[node][1]) / dx + source;
}

}  // namespace

// Stores how far the inflows shift the arriving temperature, as a discharge-weighted mean less
// that temperature: 1 m3/s at 15 joined by 1 m3/s at 21 gives 18 - 15 = 3. Needs node of at least
// 1. The early returns leave the old correction in place, so callers zero it first.
void mixInflows(UnsteadyFlow& flow, const SchemeInputs& in, const Matrix& lateralTemperature, int32_t node,
                int32_t level, int32_t step) {
  if (!(flow.routedDischarge[1][node] > 0.0)) return;
  const double arriving = flow.routedDischarge[level][node - 1];
  const double arrivingTemperature = flow.routedTemperature[level][node - 1];
  if (!(arriving > 0.0)) return;
  const double lateral = in.unsteady->lateralInflows.discharge[node][step];
  const double inflowTemperature = lateralTemperature[node][step];
  const double bed = flow.hyporheicDischarge[node];
  const double bedTemperature = in.unsteady->reach.hyporheicTemperature[node];
  const double ground = in.unsteady->reach.lateralGroundwaterFlow[node];
  const double groundTemperature = in.unsteady->reach.groundwaterTemperature[node];
  flow.mixingCorrection[level][node] =
      ((((lateral * inflowTemperature) + (arrivingTemperature * arriving)) + (bed * bedTemperature)) +
       (ground * groundTemperature)) /
          (((ground + bed) + arriving) + lateral) -
      arrivingTemperature;
}

void advanceTemperaturePredictor(UnsteadyFlow& flow, const SchemeInputs& in, const Matrix& lateralTemperature,
                                 const Series& heatSourceRate, int32_t step) {
  const double dx = in.spacing.distanceStep;
  const double dt = in.spacing.timeStep;
  const Series& last = flow.routedTemperature[0];
  Series& next = flow.routedTemperature[1];
  for (int32_t node = 0; insideReach(in, node); ++node) {
    if (node == 0) {
      next[0] = in.unsteady->forcing.upstreamTemperature[step];
      continue;
    }
    if (flow.dryFlags[node] != 0) {
      // A dry node keeps its temperature, which also avoids dividing by its zero depth below.
      next[node] = last[node];
      continue;
    }
    flow.mixingCorrection[0][node] = 0.0;
    mixInflows(flow, in, lateralTemperature, node, 0, step);
    const double upstream = last[node - 1] + flow.mixingCorrection[0][node];
    const double own = last[node];
    const double downstream = last[downstreamNode(in, node)];

    const double depth = flow.routedDepth[node][1];
    const double velocity = flow.routedVelocity[node][1];
    const double slope = in.unsteady->reach.bedSlope[node];
    // Without a positive slope the square root gives no usable value, so the flow velocity stands
    // in.
    const double shearVelocity = slope > 0.0 ? std::sqrt(depth * 9.8 * slope) : velocity;
    const double width = flow.routedTopWidth[node];
    // Width 5, velocity 0.4, depth 0.5 and slope 0.002 give a shear velocity of about 0.099 and a
    // dispersion of about 0.89.
    double dispersion = (width * width * (velocity * velocity * 0.011)) / (shearVelocity * depth);
    flow.dispersionCoefficient[node] = dispersion;
    // Limits strong dispersion: with dt and dx both 1, 0.89 becomes 0.45. The limited value is
    // stored as well, so the corrector works with the same one.
    if ((dt / dx) * (dt / dx) * dispersion > 0.5) {
      dispersion = dx * dx * 0.45 / dt;
      flow.dispersionCoefficient[node] = dispersion;
    }
    const double rate = transportRate(flow, in, upstream, own, downstream, dispersion, heatSourceRate[node], node);
    flow.predictorRate[node] = rate;
    next[node] = rate * dt + last[node];
  }
}

void advanceTemperatureCorrector(UnsteadyFlow& flow, const SchemeInputs& in, const Matrix& lateralTemperature,
                                 const Series& heatSourceRate, int32_t step, Reporter& reporter) {
  const double dt = in.spacing.timeStep;
  Series& last = flow.routedTemperature[0];
  Series& next = flow.routedTemperature[1];
  // Updates level 1 in place, so the order counts: the upstream value is already corrected, while
  // the downstream one is still the prediction. Node 0 keeps the boundary value set by the
  // predictor.
  for (int32_t node = 0; insideReach(in, node); ++node) {
    if (node > 0) {
      flow.mixingCorrection[1][node] = 0.0;
      mixInflows(flow, in, lateralTemperature, node, 1, step);
      if (flow.dryFlags[node] != 0) {
        next[node] = last[node];
      } else {
        const double upstream = next[node - 1] + flow.mixingCorrection[1][node];
        const double own = next[node];
        const double downstream = next[downstreamNode(in, node)];
        const double rate = transportRate(flow, in, upstream, own, downstream, flow.dispersionCoefficient[node],
                                          heatSourceRate[node], node);
        // Starts again from the old temperature, not from the prediction: rates 0.002 and 0.001
        // with dt 10 turn 15 into 15.015.
        next[node] = ((rate + flow.predictorRate[node]) * 0.5 * dt) + last[node];
      }
    }
    if (next[node] > 50.0 || next[node] < 0.0) reportUnstableModel(reporter);
  }
  // Must follow the loop, since the correction needs the old level; the next step starts from this
  // copy.
  last = next;
  flow.routedTemperatureOut.assign(next.begin(), next.begin() + in.spacing.nodeCount);
}

}  // namespace calvora
