#include "hydraulics/hydraulics_validation.h"

#include <cmath>
#include <string>

#include "base/input_error.h"
#include "base/number_format.h"
#include "hydraulics/hydraulics_messages.h"
#include "inputs/record_layout.h"
#include "markup/config_attributes.h"
#include "model/grids.h"
#include "model/interpolation.h"
#include "model/forcing_setup.h"
#include "model/reach_setup.h"

namespace calvora {

namespace {

// The per-minute and per-hour sampling counts whole steps per minute.
void checkTimeStepDividesAMinute(double timeStep) {
  const double stepsPerMinute = 60.0 / timeStep;
  if (!(timeStep > 0.0 && timeStep <= 60.0 && stepsPerMinute == std::trunc(stepsPerMinute))) {
    throw InputError("The unsteady time step (" + positionWords(Setting::unsteadyTimeStep) + ") is " + numberText(timeStep) +
                     " s; the explicit finite difference method needs a step of at most 60 s that divides "
                     "a minute into whole steps (60, 30, 20, 15, 12, 10, 6, 5, 4, 3, 2, 1, 0.5, ...).");
  }
}

// A negative roughness asks the depth iteration for a negative conveyance, which no
// depth has: the iteration would restart until it is stopped.
void checkRoughness(double roughness) {
  if (roughness < 0.0) {
    throw InputError("The roughness coefficient of the explicit finite difference method (" +
                     positionWords(Setting::explicitMethodRoughness) + ") is " + numberText(roughness) + "; it must not be negative.");
  }
}

// A channel section whose conveyance does not grow from zero without bound as the water
// rises (a negative bottom width or side slope, or both zero) leaves some discharges
// without a depth: the depth iteration would restart until it is stopped.
void checkSection(int32_t node, double coordinate, double bottomWidth, double sideSlope, const std::string& lines) {
  const bool opens = std::isfinite(bottomWidth) && std::isfinite(sideSlope) && bottomWidth >= 0.0 &&
                     sideSlope >= 0.0 && (bottomWidth > 0.0 || sideSlope > 0.0);
  if (opens) return;
  throw InputError("Morphology.dat: the channel section at unsteady node " + std::to_string(node) + " (node " +
                   numberText(coordinate) + ") has a bottom width of " + numberText(bottomWidth) +
                   " m and a side slope of " + numberText(sideSlope) +
                   "; the explicit finite difference method needs a bottom width and a side slope that are "
                   "not negative and not both zero at every unsteady node (" + lines + ").");
}

// "Morphology.dat lines a and b give the values at node x": the two lines the node's
// interpolation reads (the record holds two data rows).
std::string segmentLines(const MorphologyData& morphology, double coordinate) {
  const Series distances = dataRows(morphology.distance, morphology.rowCount);
  const std::size_t segment = interpolationSegment(distances, coordinate);
  return "Morphology.dat " +
         twoLinesText(morphology.line, storedRowOfDataRow(dataRowOfElement(segment)),
                      storedRowOfDataRow(dataRowOfElement(segment + 1))) +
         " give the values at node " + numberText(coordinate);
}

// The bed slope and the channel section of every unsteady node, at the fine node of the
// stride mapping, as the set-up gives them (the morphology at the fine nodes, copied
// onto the unsteady nodes); the depth iteration divides by the square root of the slope.
void checkUnsteadyNodes(const ModelInputs& inputs, Reporter& reporter) {
  const ConfigFile& config = inputs.config;
  if (dataRowCount(inputs.morphology) < 2) return;  // refused with the reach files
  const FineGrid grid = fineGrid(config);
  const UnsteadySpacing spacing = unsteadySpacing(config, grid.nodeCount, grid.timeStepCount);
  const MorphologyAtNodes atNodes = morphologyAtNodes(inputs.morphology, grid.nodeCoordinates);
  for (int32_t node = 0; node < spacing.nodeCount; ++node) {
    const auto fineNode = static_cast<std::size_t>(spacing.strideNodes[node]);
    const double coordinate = grid.nodeCoordinates[fineNode];
    const double slope = atNodes.bedSlope[fineNode];
    const std::string lines = segmentLines(inputs.morphology, coordinate);
    if (slope <= 0.0) {
      reportNonPositiveSlope(reporter);
      throw InputError("Morphology.dat: the bed slope at unsteady node " + std::to_string(node) + " (node " +
                       numberText(coordinate) + ") is " + numberText(slope) +
                       "; the explicit finite difference method needs a positive bed slope at every "
                       "unsteady node (" + lines + ").");
    }
    checkSection(node, coordinate, atNodes.bottomWidth[fineNode], atNodes.sideSlope[fineNode], lines);
  }
}

}  // namespace

std::string routingInputLines(const ModelInputs& inputs, int32_t node, int32_t step) {
  const ConfigFile& config = inputs.config;
  const FineGrid grid = fineGrid(config);
  const UnsteadySpacing spacing = unsteadySpacing(config, grid.nodeCount, grid.timeStepCount);
  std::string text;
  if (node >= 0 && node < spacing.nodeCount && dataRowCount(inputs.morphology) >= 2) {
    const auto fineNode = static_cast<std::size_t>(spacing.strideNodes[node]);
    text += ' ';
    text += segmentLines(inputs.morphology, grid.nodeCoordinates[fineNode]);
    text += " (bottom width, side slope, bed slope).";
  }
  const InflowData& inflow = inputs.inflow;
  const int32_t stepRows = inflowStepRowCount(inflow);
  const int32_t axisRows = timeRowsOnAxis(inputs.weather);
  if (stepRows > 0 && axisRows > 0 && static_cast<int32_t>(inputs.time.unsteadyStep.size()) >= axisRows) {
    const Series axis = timeAxisFor(inputs.time.unsteadyStep, inputs.weather, spacing.stepCount);
    int32_t row = 0;  // the forcing row whose span holds the step
    while (row + 2 < static_cast<int32_t>(axis.size()) && axis[static_cast<std::size_t>(row) + 1] <= step) ++row;
    const auto lineOf = [&](int32_t forcingRow) {
      return inflow.line[storedRowOfDataRow(inflowDataRowOfStep(std::min(forcingRow, stepRows - 1)))];
    };
    text += " The discharges of that step come from Inflow.dat lines " + std::to_string(lineOf(row)) + " and " +
            std::to_string(lineOf(row + 1)) + " (forcing rows " + std::to_string(row + 1) + " and " +
            std::to_string(row + 2) + ").";
  }
  text += " The unsteady node spacing (" + positionWords(Setting::distanceStep) + ") is " +
          std::to_string(config.distanceStep()) + " nodes and the unsteady time step (" +
          positionWords(Setting::unsteadyTimeStep) + ") " + numberText(config.unsteadyTimeStep()) +
          " s: a step above the stable one makes the routing diverge.";
  return text;
}

void validateHydraulicsInputs(const ModelInputs& inputs, std::optional<Methodology> methodology,
                              Reporter& reporter) {
  if (methodology != Methodology::explicitUnsteady) return;
  checkTimeStepDividesAMinute(inputs.config.unsteadyTimeStep());
  checkRoughness(inputs.config.explicitMethodRoughness());
  checkUnsteadyNodes(inputs, reporter);
}

}  // namespace calvora
