#include "hydraulics/hydraulics_validation.h"

#include <cmath>
#include <string>

#include "app/number_format.h"
#include "hydraulics/hydraulics_messages.h"
#include "model/input_error.h"
#include "model/truncation.h"

namespace calvora {

namespace {

// The grid of the unsteady flow as the set-up derives it from the configuration.
struct UnsteadyGrid {
  int32_t nodeCount;
  double distanceStep;
  double timeStep;
  double stepCount;  // unsteady steps, held as a real: no overflow on any input
  int32_t unsteadyNodeCount;
};

UnsteadyGrid unsteadyGridOf(const ConfigFile& config) {
  UnsteadyGrid grid{};
  grid.nodeCount = truncateToInt32(config.nodeCount());
  grid.distanceStep = config.distanceStep();
  grid.timeStep = config.unsteadyTimeStep();
  const double fineMinutes = static_cast<double>(config.timeStepCount()) * 60.0;
  grid.stepCount = fineMinutes;
  if (60.0 > grid.timeStep) grid.stepCount = std::trunc((60.0 / grid.timeStep) * fineMinutes);
  grid.unsteadyNodeCount = truncateToInt32(grid.nodeCount / grid.distanceStep + 1.0);
  return grid;
}

void checkTimeStep(const UnsteadyGrid& grid) {
  const double stepsPerMinute = 60.0 / grid.timeStep;
  if (!(grid.timeStep > 0.0 && grid.timeStep <= 60.0 && stepsPerMinute == std::trunc(stepsPerMinute))) {
    throw InputError("the unsteady time step (Unsteady_inputs, second value) is " + numberText(grid.timeStep) +
                     " seconds; the explicit scheme needs a time step of at most 60 seconds that divides "
                     "a minute into whole steps (60, 30, 20, 15, 12, 10, 6, 5, 4, 3, 2, 1, 0.5, ...).");
  }
}

void checkNodeSpacing(const UnsteadyGrid& grid) {
  if (!(grid.distanceStep > 0.0) || grid.distanceStep > grid.nodeCount) {
    throw InputError("the unsteady node spacing (Unsteady_inputs, first value) is " +
                     numberText(grid.distanceStep) + " nodes on a reach of " + std::to_string(grid.nodeCount) +
                     " nodes; the explicit scheme needs a positive spacing of at most the reach length "
                     "(two unsteady nodes or more).");
  }
}

// The time axis: Time.dat rows 0 .. weather rows - 1, the last point pinned to the
// end of the unsteady run. A repeated value is harmless; a decrease, or a last
// segment of zero width, gives the interpolation in time no segment to use.
void checkTimeAxis(const ModelInputs& inputs, const UnsteadyGrid& grid) {
  const int32_t points = inputs.weather.rowCount;
  if (points < 2) {
    throw InputError("Weather.dat holds " + std::to_string(points) +
                     " rows; the time axis of the explicit scheme needs two or more.");
  }
  if (inputs.time.rowCount < points) {
    throw InputError("Time.dat holds " + std::to_string(inputs.time.rowCount) + " rows; the explicit scheme reads " +
                     std::to_string(points) + " (one per row of Weather.dat, copies included).");
  }
  const Series& steps = inputs.time.unsteadyStep;
  for (int32_t row = 1; row + 1 < points; ++row) {
    if (steps[row] < steps[row - 1]) {
      throw InputError("Time.dat data row " + std::to_string(row + 1) + " gives unsteady step " +
                       numberText(steps[row]) + ", before the " + numberText(steps[row - 1]) +
                       " of the row above; the time axis of the explicit scheme must not decrease.");
    }
  }
  const double before = steps[points - 2];
  if (!(grid.stepCount > before)) {
    throw InputError("Time.dat data row " + std::to_string(points - 1) + " gives unsteady step " +
                     numberText(before) + ", not before the end of the unsteady run at step " +
                     numberText(grid.stepCount) + "; the last segment of the time axis would be empty.");
  }
}

void checkInflowNodes(const ModelInputs& inputs, const UnsteadyGrid& grid) {
  const InflowData& inflow = inputs.inflow;
  if (inflow.rowCount < 2) {
    throw InputError("Inflow.dat has no data row 1 with the inflow node numbers; the explicit scheme places "
                     "inflows 2 and 3 with it.");
  }
  const struct {
    int number;
    int column;
    double node;
  } inflows[] = {{2, 5, inflow.inflow2Temperature[1]}, {3, 7, inflow.inflow3Temperature[1]}};
  for (const auto& entry : inflows) {
    const int32_t row = truncateToInt32(entry.node / grid.distanceStep);
    if (row < 0 || row >= grid.unsteadyNodeCount) {
      throw InputError("Inflow.dat data row 1, column " + std::to_string(entry.column) + ": inflow " +
                       std::to_string(entry.number) + " enters at node " + numberText(entry.node) +
                       ", on unsteady node " + std::to_string(row) + ", outside the unsteady nodes 0 to " +
                       std::to_string(grid.unsteadyNodeCount - 1) + ".");
    }
  }
}

// Linear interpolation through (x[i], y[i]), extrapolated from the end segments.
double interpolateAt(const Series& x, const Series& y, double at) {
  const std::size_t n = x.size();
  std::size_t i = n - 2;
  if (at < x[n - 2]) {
    i = 0;
    while (!(at <= x[i + 1])) ++i;
  }
  return (y[i + 1] - y[i]) / (x[i + 1] - x[i]) * (at - x[i]) + y[i];
}

// The bed slope of every unsteady node, taken from the fine node of the stride mapping.
void checkBedSlopes(const ModelInputs& inputs, const UnsteadyGrid& grid) {
  const MorphologyData& morphology = inputs.morphology;
  const int32_t dataRows = morphology.rowCount - 2;
  if (dataRows < 2) return;  // refused by the reach-file checks
  const Series distances(morphology.distance.begin() + 1, morphology.distance.begin() + 1 + dataRows);
  const Series slopes(morphology.bedSlope.begin() + 1, morphology.bedSlope.begin() + 1 + dataRows);
  int32_t fineNode = 0;
  for (int32_t node = 0; node < grid.unsteadyNodeCount; ++node) {
    if (node > 0) fineNode = truncateToInt32(fineNode + grid.distanceStep - 1.0);
    const double slope = interpolateAt(distances, slopes, fineNode + 1.0);
    if (slope <= 0.0) {
      reportNonPositiveSlope();
      throw InputError("the bed slope at unsteady node " + std::to_string(node) + " (position " +
                       std::to_string(fineNode + 1) + " along the reach, Morphology.dat column 7) is " + numberText(slope) +
                       "; the explicit scheme needs a positive bed slope at every unsteady node.");
    }
  }
}

}  // namespace

void validateHydraulicsInputs(const ModelInputs& inputs) {
  const ConfigFile& config = inputs.config;
  if (truncateToInt32(config.methodologyCode()) != 2) return;
  const UnsteadyGrid grid = unsteadyGridOf(config);
  checkTimeStep(grid);
  checkNodeSpacing(grid);
  checkTimeAxis(inputs, grid);
  checkInflowNodes(inputs, grid);
  checkBedSlopes(inputs, grid);
}

}  // namespace calvora
