#include "hydraulics/temperature_transport.h"

#include <cmath>
#include <string>
#include <string_view>

namespace calvora {

namespace {

void reportUnstableModel(Reporter& reporter) {
  constexpr std::string_view kUnstable = "Model is unstable.  There could be a variety of reasons for this.";
  constexpr std::string_view kAdvice =
      "Check your input data, or try decreasing time step and/or increasing distance step.";
  reporter.console(std::string(kUnstable) + '\n' + std::string(kAdvice) + '\n');
  reporter.logLine(kUnstable);
  reporter.logLine(kAdvice);
}

// Node i + 1 while it lies inside the reach, else node i itself.
int32_t downstreamNode(const ModelState& state, int32_t node) {
  return state.nodeCount - (node + 1) * state.distanceStep > 0.0 ? node + 1 : node;
}

bool insideReach(const ModelState& state, int32_t node) {
  return state.nodeCount - node * state.distanceStep >= 0.0 && node < state.unsteadyNodeCount;
}

// Rate of change at a wet node from the upstream, own and downstream temperatures.
double transportRate(const UnsteadyFlow& flow, const ModelState& state, double upstream, double own, double downstream,
                     double dispersion, double source, int32_t node) {
  const double dx = state.distanceStep;
  return (((downstream - (own + own)) + upstream) * dispersion) / (dx * dx) -
         ((own - upstream) * flow.routedVelocity[node][1]) / dx + source;
}

}  // namespace

void mixInflows(UnsteadyFlow& flow, const ModelState& state, const Matrix& lateralTemperature, int32_t node,
                int32_t level, int32_t step) {
  if (!(flow.routedDischarge[1][node] > 0.0)) return;
  const double arriving = flow.routedDischarge[level][node - 1];
  const double arrivingTemperature = flow.routedTemperature[level][node - 1];
  if (!(arriving > 0.0)) return;
  const double lateral = state.lateralInflowDischarge[node][step];
  const double inflowTemperature = lateralTemperature[node][step];
  const double bed = flow.hyporheicDischarge[node];
  const double bedTemperature = state.unsteadyHyporheicTemperature[node];
  const double ground = state.lateralGroundwaterFlow[node];
  const double groundTemperature = state.unsteadyGroundwaterTemperature[node];
  flow.mixingCorrection[level][node] =
      ((((lateral * inflowTemperature) + (arrivingTemperature * arriving)) + (bed * bedTemperature)) +
       (ground * groundTemperature)) /
          (((ground + bed) + arriving) + lateral) -
      arrivingTemperature;
}

void advanceTemperaturePredictor(UnsteadyFlow& flow, const ModelState& state, const Matrix& lateralTemperature,
                                 const Series& heatSourceRate, int32_t step) {
  const double dx = state.distanceStep;
  const double dt = state.unsteadyTimeStep;
  const Series& last = flow.routedTemperature[0];
  Series& next = flow.routedTemperature[1];
  for (int32_t node = 0; insideReach(state, node); ++node) {
    if (node == 0) {
      next[0] = state.upstreamTemperatureUnsteady[step];
      continue;
    }
    if (flow.dryFlags[node] != 0) {
      next[node] = last[node];
      continue;
    }
    flow.mixingCorrection[0][node] = 0.0;
    mixInflows(flow, state, lateralTemperature, node, 0, step);
    const double upstream = last[node - 1] + flow.mixingCorrection[0][node];
    const double own = last[node];
    const double downstream = last[downstreamNode(state, node)];

    const double depth = flow.routedDepth[node][1];
    const double velocity = flow.routedVelocity[node][1];
    const double slope = state.unsteadyBedSlope[node];
    const double shearVelocity = slope > 0.0 ? std::sqrt(depth * 9.8 * slope) : velocity;
    const double width = flow.routedTopWidth[node];
    double dispersion = (width * width * (velocity * velocity * 0.011)) / (shearVelocity * depth);
    flow.dispersionCoefficient[node] = dispersion;
    if ((dt / dx) * (dt / dx) * dispersion > 0.5) {
      dispersion = dx * dx * 0.45 / dt;
      flow.dispersionCoefficient[node] = dispersion;
    }
    const double rate = transportRate(flow, state, upstream, own, downstream, dispersion, heatSourceRate[node], node);
    flow.predictorRate[node] = rate;
    next[node] = rate * dt + last[node];
  }
}

void advanceTemperatureCorrector(UnsteadyFlow& flow, const ModelState& state, const Matrix& lateralTemperature,
                                 const Series& heatSourceRate, int32_t step, Reporter& reporter) {
  const double dt = state.unsteadyTimeStep;
  Series& last = flow.routedTemperature[0];
  Series& next = flow.routedTemperature[1];
  for (int32_t node = 0; insideReach(state, node); ++node) {
    if (node > 0) {
      flow.mixingCorrection[1][node] = 0.0;
      mixInflows(flow, state, lateralTemperature, node, 1, step);
      if (flow.dryFlags[node] != 0) {
        next[node] = last[node];
      } else {
        const double upstream = next[node - 1] + flow.mixingCorrection[1][node];
        const double own = next[node];
        const double downstream = next[downstreamNode(state, node)];
        const double rate = transportRate(flow, state, upstream, own, downstream, flow.dispersionCoefficient[node],
                                          heatSourceRate[node], node);
        flow.correctorRate[node] = rate;
        next[node] = ((rate + flow.predictorRate[node]) * 0.5 * dt) + last[node];
      }
    }
    if (next[node] > 50.0 || next[node] < 0.0) reportUnstableModel(reporter);
  }
  last = next;
  flow.routedTemperatureOut.assign(next.begin(), next.begin() + state.unsteadyNodeCount);
}

}  // namespace calvora
