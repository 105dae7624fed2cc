#include "model/grids.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <string>

#include "base/run_log.h"
#include "base/truncation.h"

namespace calvora {

Series countingSeries(int32_t count) {
  Series values;
  values.reserve(static_cast<std::size_t>(std::max(count, 0)));
  for (int32_t k = 1; k <= count; ++k) values.push_back(static_cast<double>(k));
  return values;
}

IntSeries strideMapping(int32_t unsteadyNodeCount, double distanceStep) {
  IntSeries nodes;
  nodes.reserve(static_cast<std::size_t>(std::max(unsteadyNodeCount, 0)));
  int32_t node = 0;
  for (int32_t i = 0; i < unsteadyNodeCount; ++i) {
    nodes.push_back(node);
    node = truncateToInt32(static_cast<double>(node) + distanceStep - 1.0);
  }
  return nodes;
}

int32_t fineNodeOfUnsteady(double distanceStep, int32_t u) {
  if (u == 0) return 0;
  return truncateToInt32(u * distanceStep - 1.0);
}

IntSeries scaledMapping(int32_t unsteadyNodeCount, double distanceStep) {
  IntSeries nodes;
  nodes.reserve(static_cast<std::size_t>(std::max(unsteadyNodeCount, 0)));
  for (int32_t i = 0; i < unsteadyNodeCount; ++i) {
    nodes.push_back(fineNodeOfUnsteady(distanceStep, i));
  }
  return nodes;
}

int32_t unsteadyNodeOfInflow(double node, double distanceStep) {
  return truncateToInt32(node / distanceStep);
}

double unsteadyNodeCountFor(double nodeCount, double distanceStep) {
  return std::trunc(nodeCount / distanceStep + 1.0);
}

double unsteadyStepCountFor(int32_t timeStepCount, double unsteadyTimeStep) {
  const double minuteSteps = static_cast<double>(static_cast<int64_t>(timeStepCount) * 60);
  if (60.0 > unsteadyTimeStep) return std::trunc((60.0 / unsteadyTimeStep) * minuteSteps);
  return minuteSteps;
}

void buildFineGrid(ModelState& state, SetupWorkspace& setup) {
  state.timeStepCount = state.config.timeStepCount();
  state.nodeCount = truncateToInt32(state.config.nodeCount());
  setup.timeStepIndices = countingSeries(state.timeStepCount);
  setup.nodeCoordinates = countingSeries(state.nodeCount);

  std::cout << std::string(47, '+') << '\n'
            << "Starting the Calvora calculations..." << '\n'
            << '\n'
            << "Calculating time steps and nodes..." << '\n';
  appendLogLine("Starting the Calvora calculations...\nCalculating time steps and nodes...\n");

  // The first largest element: the scan keeps an earlier maximum on a tie.
  const auto largest = std::max_element(setup.timeStepIndices.begin(), setup.timeStepIndices.end());
  setup.stepSeconds = *largest / state.timeStepCount * 60;

  std::cout << "...done!" << '\n' << '\n';
}

void computeUnsteadyCounts(ModelState& state, SetupWorkspace& setup) {
  state.distanceStep = static_cast<double>(state.config.distanceStep());
  state.unsteadyTimeStep = state.config.unsteadyTimeStep();
  state.unsteadyStepCount =
      truncateToInt32(unsteadyStepCountFor(state.timeStepCount, state.unsteadyTimeStep));
  state.unsteadyNodeCount = truncateToInt32(unsteadyNodeCountFor(state.nodeCount, state.distanceStep));
  setup.strideNodes = strideMapping(state.unsteadyNodeCount, state.distanceStep);
  setup.scaledNodes = scaledMapping(state.unsteadyNodeCount, state.distanceStep);
}

void buildUnsteadyStepIndices(const ModelState& state, SetupWorkspace& setup) {
  setup.unsteadyStepIndices = countingSeries(state.unsteadyStepCount);
}

void buildUnsteadyNodeDistances(const ModelState& state, SetupWorkspace& setup) {
  Series& distances = setup.unsteadyNodeDistances;
  distances.clear();
  for (int32_t i = 0; i < state.unsteadyNodeCount; ++i) {
    distances.push_back(static_cast<double>(i) * state.distanceStep);
  }
  if (!distances.empty()) distances[0] = 1.0;
}

}  // namespace calvora
