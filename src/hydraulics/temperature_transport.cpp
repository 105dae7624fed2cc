#include "hydraulics/temperature_transport.h"

#include <cmath>
#include <iostream>

#include "base/run_log.h"

namespace calvora {

namespace {

void reportUnstableModel() {
  constexpr const char* kUnstable = "Model is unstable.  There could be a variety of reasons for this.";
  constexpr const char* kAdvice =
      "Check your input data, or try decreasing time step and/or increasing distance step.";
  std::cout << kUnstable << '\n' << kAdvice << '\n';
  appendLogLine(kUnstable);
  appendLogLine(kAdvice);
}

// Node i + 1 while it lies inside the reach, else node i itself.
int32_t downstreamNode(const ModelState& state, int32_t node) {
  return state.nodeCount - (node + 1) * state.distanceStep > 0.0 ? node + 1 : node;
}

bool insideReach(const ModelState& state, int32_t node) {
  return state.nodeCount - node * state.distanceStep >= 0.0 && node < state.unsteadyNodeCount;
}

// Rate of change at a wet node from the upstream, own and downstream temperatures.
double transportRate(const ModelState& state, double upstream, double own, double downstream,
                     double dispersion, double source, int32_t node) {
  const double dx = state.distanceStep;
  return (((downstream - (own + own)) + upstream) * dispersion) / (dx * dx) -
         ((own - upstream) * state.routedVelocity[node][1]) / dx + source;
}

}  // namespace

void mixInflows(ModelState& state, int32_t node, int32_t level, int32_t step) {
  if (!(state.routedDischarge[1][node] > 0.0)) return;
  const double arriving = state.routedDischarge[level][node - 1];
  const double arrivingTemperature = state.routedTemperature[level][node - 1];
  if (!(arriving > 0.0)) return;
  const double lateral = state.lateralDischarge[node][step];
  const double lateralTemperature = state.lateralTemperature[node][step];
  const double bed = state.hyporheicDischarge[node];
  const double bedTemperature = state.unsteadyHyporheicTemperature[node];
  const double ground = state.lateralGroundwaterFlow[node];
  const double groundTemperature = state.unsteadyGroundwaterTemperature[node];
  state.mixingCorrection[level][node] =
      ((((lateral * lateralTemperature) + (arrivingTemperature * arriving)) + (bed * bedTemperature)) +
       (ground * groundTemperature)) /
          (((ground + bed) + arriving) + lateral) -
      arrivingTemperature;
}

void advanceTemperaturePredictor(ModelState& state, const Series& heatSourceRate, int32_t step) {
  const std::size_t nodes = static_cast<std::size_t>(state.unsteadyNodeCount);
  state.dispersionCoefficient.resize(nodes);
  state.predictorRate.resize(nodes);
  state.mixingCorrection.resize(2);
  for (Series& level : state.mixingCorrection) level.resize(nodes + 1);

  const double dx = state.distanceStep;
  const double dt = state.unsteadyTimeStep;
  const Series& last = state.routedTemperature[0];
  Series& next = state.routedTemperature[1];
  for (int32_t node = 0; insideReach(state, node); ++node) {
    if (node == 0) {
      next[0] = state.upstreamTemperatureUnsteady[step];
      continue;
    }
    if (state.dryFlags[node] != 0) {
      next[node] = last[node];
      continue;
    }
    state.mixingCorrection[0][node] = 0.0;
    mixInflows(state, node, 0, step);
    const double upstream = last[node - 1] + state.mixingCorrection[0][node];
    const double own = last[node];
    const double downstream = last[downstreamNode(state, node)];

    const double depth = state.routedDepth[node][1];
    const double velocity = state.routedVelocity[node][1];
    const double slope = state.unsteadyBedSlope[node];
    const double shearVelocity = slope > 0.0 ? std::sqrt(depth * 9.8 * slope) : velocity;
    const double width = state.routedTopWidth[node];
    double dispersion = (width * width * (velocity * velocity * 0.011)) / (shearVelocity * depth);
    state.dispersionCoefficient[node] = dispersion;
    if ((dt / dx) * (dt / dx) * dispersion > 0.5) {
      dispersion = dx * dx * 0.45 / dt;
      state.dispersionCoefficient[node] = dispersion;
    }
    const double rate = transportRate(state, upstream, own, downstream, dispersion, heatSourceRate[node], node);
    state.predictorRate[node] = rate;
    next[node] = rate * dt + last[node];
  }
}

void advanceTemperatureCorrector(ModelState& state, const Series& heatSourceRate, int32_t step) {
  state.correctorRate.resize(static_cast<std::size_t>(state.unsteadyNodeCount));
  const double dt = state.unsteadyTimeStep;
  Series& last = state.routedTemperature[0];
  Series& next = state.routedTemperature[1];
  for (int32_t node = 0; insideReach(state, node); ++node) {
    if (node > 0) {
      state.mixingCorrection[1][node] = 0.0;
      mixInflows(state, node, 1, step);
      if (state.dryFlags[node] != 0) {
        next[node] = last[node];
      } else {
        const double upstream = next[node - 1] + state.mixingCorrection[1][node];
        const double own = next[node];
        const double downstream = next[downstreamNode(state, node)];
        const double rate = transportRate(state, upstream, own, downstream, state.dispersionCoefficient[node],
                                          heatSourceRate[node], node);
        state.correctorRate[node] = rate;
        next[node] = ((rate + state.predictorRate[node]) * 0.5 * dt) + last[node];
      }
    }
    if (next[node] > 50.0 || next[node] < 0.0) reportUnstableModel();
  }
  last = next;
  state.routedTemperatureOut.assign(next.begin(), next.begin() + state.unsteadyNodeCount);
}

}  // namespace calvora
