/*
 * Derives both grids from the configuration by plain arithmetic. Counts come first, because the
 * coordinate series and the node mappings are sized by them. Fractions are cut toward zero at each
 * conversion to a count or index, so the place of a truncation affects the result.
 */
#include "model/grids.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "base/truncation.h"

namespace calvora {

Series countingSeries(int32_t count) {
  Series values;
  // The guard keeps a negative count from becoming a huge unsigned size; such a count yields an
  // empty series.
  values.reserve(static_cast<std::size_t>(std::max(count, 0)));
  for (int32_t k = 1; k <= count; ++k) values.push_back(static_cast<double>(k));
  return values;
}

int32_t fineNodeCount(const ConfigFile& config) { return truncateToInt32(config.nodeCount()); }

IntSeries strideMapping(int32_t unsteadyNodeCount, double distanceStep) {
  IntSeries nodes;
  nodes.reserve(static_cast<std::size_t>(std::max(unsteadyNodeCount, 0)));
  int32_t node = 0;
  for (int32_t i = 0; i < unsteadyNodeCount; ++i) {
    nodes.push_back(node);
    // Each node builds on the previous truncated one, so the gap is distanceStep - 1: a step of 5
    // gives 0, 4, 8, 12, where scaledMapping gives 0, 4, 9, 14.
    node = truncateToInt32(static_cast<double>(node) + distanceStep - 1.0);
  }
  return nodes;
}

int32_t fineNodeOfUnsteady(double distanceStep, int32_t u) {
  // The formula would give -1 for the first node.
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
  // The added 1 counts the node at the start: 100 fine nodes with a step of 5 give 21.
  return std::trunc(nodeCount / distanceStep + 1.0);
}

double unsteadyStepCountFor(int32_t timeStepCount, double unsteadyTimeStep) {
  // Multiplied in 64 bits, since a large step count times 60 can exceed 32 bits.
  const double minuteSteps = static_cast<double>(static_cast<int64_t>(timeStepCount) * 60);
  // For 100 forcing steps and a 10-second step, 6 * 6000 gives 36000.
  if (60.0 > unsteadyTimeStep) return std::trunc((60.0 / unsteadyTimeStep) * minuteSteps);
  return minuteSteps;
}

FineGrid fineGrid(const ConfigFile& config) {
  FineGrid grid;
  grid.timeStepCount = config.timeStepCount();
  grid.nodeCount = fineNodeCount(config);
  grid.timeStepIndices = countingSeries(grid.timeStepCount);
  grid.nodeCoordinates = countingSeries(grid.nodeCount);
  // The first largest element: the scan keeps an earlier maximum on a tie.
  const auto largest = std::max_element(grid.timeStepIndices.begin(), grid.timeStepIndices.end());
  // The largest index equals the count, so the ratio is 1 and the result 60. The count must be at
  // least 1, or there is no element to read.
  grid.stepSeconds = *largest / grid.timeStepCount * 60;
  return grid;
}

FineGrid buildFineGrid(const ConfigFile& config, Reporter& reporter) {
  FineGrid grid = fineGrid(config);
  reporter.console(std::string(47, '+') + "\nStarting the Calvora calculations...\n\nCalculating time steps and nodes...\n");
  reporter.logLine("Starting the Calvora calculations...\nCalculating time steps and nodes...\n");
  reporter.console("...done!\n\n");
  return grid;
}

UnsteadySpacing unsteadySpacing(const ConfigFile& config, int32_t nodeCount, int32_t timeStepCount) {
  UnsteadySpacing spacing;
  spacing.distanceStep = static_cast<double>(config.distanceStep());
  spacing.timeStep = config.unsteadyTimeStep();
  spacing.stepCount = truncateToInt32(unsteadyStepCountFor(timeStepCount, spacing.timeStep));
  spacing.nodeCount = truncateToInt32(unsteadyNodeCountFor(nodeCount, spacing.distanceStep));
  spacing.strideNodes = strideMapping(spacing.nodeCount, spacing.distanceStep);
  spacing.scaledNodes = scaledMapping(spacing.nodeCount, spacing.distanceStep);
  return spacing;
}

Series unsteadyNodeDistances(const UnsteadySpacing& spacing) {
  Series distances;
  for (int32_t i = 0; i < spacing.nodeCount; ++i) {
    distances.push_back(static_cast<double>(i) * spacing.distanceStep);
  }
  // Fine coordinates start at 1, so the first distance is moved from 0 to 1: a step of 5 gives 1,
  // 5, 10.
  if (!distances.empty()) distances[0] = 1.0;
  return distances;
}

}  // namespace calvora
