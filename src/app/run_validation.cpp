/*
 * Checks a run's inputs before any scheme starts and refuses it with an InputError at the first
 * fault found, naming the file or setting, the value and the rule. validateRun leads through the
 * checks in an order that matters: counts come before the memory estimate, the estimate before
 * anything sized by the node count, and the row checks before the code that interpolates or
 * indexes those rows. Which checks apply depends on the methodology, with a group of its own for
 * the explicit scheme. What the physical check builds is handed back, so that the run can use it.
 */
#include "app/run_validation.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "base/input_error.h"
#include "base/number_format.h"
#include "fluxes/flux_validation.h"
#include "hydraulics/hydraulics_validation.h"
#include "inputs/record_layout.h"
#include "markup/config_attributes.h"
#include "model/finite_input_checks.h"
#include "model/forcing_clock_checks.h"
#include "model/forcing_setup.h"
#include "model/grids.h"
#include "model/memory_estimate.h"
#include "model/reach_setup.h"
#include "model/sediment.h"
#include "model/value_range_checks.h"
#include "model/volumes.h"
#include "physical/physical_validation.h"

namespace calvora {

namespace {

// The largest 32-bit signed count, held as a double, which represents it exactly; a count can so
// be compared before it is narrowed to an integer.
constexpr double kLargestCount = 2147483647.0;

std::string text(double value) { return numberText(value); }
std::string whole(int64_t value) { return std::to_string(value); }

// The noun takes an s for every count but 1: "0 data rows", "1 data row", "2 data rows".
std::string plural(int64_t count, const char* noun) {
  return whole(count) + " " + noun + (count == 1 ? "" : "s");
}

// A reach file needs two data rows: every value is interpolated between rows.
template <class Record>
void requireDataRows(const std::string& file, const Record& record) {
  // No stored row at all is told apart from too few: the first is reported as a file that could
  // not be read, the second with the number of rows found.
  if (record.rowCount == 0) {
    throw InputError(file +
                     " could not be read (missing or not readable); the run needs it with at least "
                     "2 data rows.");
  }
  const int32_t rows = dataRowCount(record);
  if (rows < 2) {
    throw InputError(file + " has " + plural(rows, "data row") +
                     "; the run needs at least 2 (a last line without a line end is not read).");
  }
}

// Compares each data row with the one before, so it starts at row 2. Equal distances are refused
// as well: in 0, 100, 100 the third row fails. The negated test also refuses a distance that is
// not a number, which a plain "less or equal" would let through.
template <class Record>
void requireIncreasingDistances(const std::string& file, const Record& record) {
  const IntSeries& key = record.key;
  const Series& distance = record.distance;
  for (int32_t row = 2; row <= dataRowCount(record); ++row) {
    const std::size_t j = storedRowOfDataRow(row);
    if (!(distance[j] > distance[j - 1])) {
      throw InputError(file + " " + dataRowLineText(record, row) + " (key " + whole(key[j]) + "): distance " +
                       text(distance[j]) + " is not greater than the distance " + text(distance[j - 1]) +
                       " of the row before; distances must increase strictly.");
    }
  }
}

template <class Record>
void requireReachFile(const std::string& file, const Record& record) {
  requireDataRows(file, record);
  requireIncreasingDistances(file, record);
}

// The method codes every methodology reads: a code outside its attribute's range is
// refused before the run (the schemes would print their "Wrong ... methodology!!" at
// every call and go on).
void checkMethodCodes(const ConfigFile& config) {
  // The meaning, range and note in the message come from the attribute table, so a changed range
  // there changes both the check and its wording.
  const std::pair<Setting, int32_t> codes[] = {{Setting::shadingMethod, config.shadingMethod()},
                                               {Setting::sensibleHeatMethod, config.sensibleHeatMethod()}};
  for (const auto& [setting, code] : codes) {
    const ConfigAttribute& attribute = placeOf(setting).attribute;
    if (attribute.range.contains(code)) continue;
    const auto lowest = static_cast<int32_t>(attribute.range.lowest);
    const auto highest = static_cast<int32_t>(attribute.range.highest);
    std::string allowed;
    // Writes the allowed codes as a phrase: a range of 1 to 3 becomes "1, 2 or 3", and 1 to 2
    // becomes "1 or 2".
    for (int32_t k = lowest; k <= highest; ++k) {
      allowed += k == lowest ? "" : (k == highest ? " or " : ", ");
      allowed += std::to_string(k);
    }
    throw InputError("The " + std::string(attribute.meaning) + " (" + positionWords(setting) + ") is " +
                     std::to_string(code) + "; it must be " + allowed + std::string(attribute.note) + ".");
  }
}

void checkCounts(const ModelInputs& inputs) {
  const ConfigFile& config = inputs.config;
  const double nodeValue = config.nodeCount();
  // Both tests are negated so that a value that is not a number is refused too. Later checks take
  // the node count as a 32-bit integer, which the upper bound makes possible.
  if (!(nodeValue >= 3.0) || !(nodeValue <= kLargestCount)) {
    throw InputError("The node count (" + positionWords(Setting::nodeCount) + ") is " + text(nodeValue) +
                     "; it must be at least 3 and at most 2147483647.");
  }

  const int64_t forcingRows = int64_t{forcingRowCount(inputs.solarRadiation)};
  const int32_t timeStepCount = config.timeStepCount();
  // Once this has passed, there is at least one forcing row, since a count of 1 or more must fit
  // within them.
  if (timeStepCount < 1 || timeStepCount > forcingRows) {
    throw InputError("The time step count (" + positionWords(Setting::timeStepCount) + ") is " + whole(timeStepCount) +
                     "; it must lie between 1 and the " + whole(forcingRows) +
                     " forcing rows that Weather.dat and SolarRadiation.dat give for the dates of the run.");
  }
}

// The unsteady grid, its time axis and its tributaries exist only for the explicit
// scheme; the fine-grid schemes never build them.
void checkUnsteadyCounts(const ModelInputs& inputs) {
  const ConfigFile& config = inputs.config;
  const int32_t nodeCount = fineNodeCount(config);
  const int32_t timeStepCount = config.timeStepCount();
  const int64_t forcingRows = int64_t{forcingRowCount(inputs.solarRadiation)};
  // checkCounts has run before and leaves at least one forcing row, so it is a run with exactly
  // one that is stopped here.
  if (forcingRows < 2) {
    throw InputError("Weather.dat and SolarRadiation.dat give " +
                     plural(forcingRows < 0 ? 0 : forcingRows, "forcing row") +
                     " for the dates of the run; the time axis of the explicit scheme needs at least 2.");
  }
  const int32_t distanceStep = config.distanceStep();
  // runSimulation has already refused a spacing of zero or less; the upper bound is what this adds
  // for the explicit scheme.
  if (distanceStep < 1 || distanceStep > nodeCount) {
    throw InputError("The unsteady node spacing (" + positionWords(Setting::distanceStep) + ") is " + whole(distanceStep) +
                     "; it must lie between 1 and the node count " + whole(nodeCount) +
                     ", so that the unsteady grid has at least two nodes.");
  }
  const double unsteadyTimeStep = config.unsteadyTimeStep();
  if (!(unsteadyTimeStep > 0.0)) {
    throw InputError("The unsteady time step (" + positionWords(Setting::unsteadyTimeStep) + ") is " + text(unsteadyTimeStep) +
                     " s; it must be positive.");
  }
  // The step count is worked out as a double, because a very small time step can give more steps
  // than a 32-bit integer holds. An infinite count fails the test as well.
  const double unsteadySteps = unsteadyStepCountFor(timeStepCount, unsteadyTimeStep);
  if (!(unsteadySteps <= kLargestCount)) {
    throw InputError("The unsteady time step (" + positionWords(Setting::unsteadyTimeStep) + ") of " + text(unsteadyTimeStep) +
                     " s gives " + text(unsteadySteps) + " unsteady steps; at most 2147483647 are possible.");
  }
}

void checkFiles(const ModelInputs& inputs) {
  const ShadingData& shading = inputs.shading;
  requireReachFile("Shading.dat", shading);
  const MorphologyData& morphology = inputs.morphology;
  requireReachFile("Morphology.dat", morphology);

  const GroundwaterData& groundwater = inputs.groundwater;
  requireReachFile("GW_Discharge.dat", groundwater);

  const BedData& bed = inputs.bed;
  requireReachFile("BedData.dat", bed);
  for (int32_t row = 1; row <= dataRowCount(bed); ++row) {
    const std::size_t j = storedRowOfDataRow(row);
    // The conductivity lookup serves as the test of the class: a name it does not know gives no
    // value. Finding this here lets the message name the line of the file.
    if (!sedimentClassConductivity(bed.sedimentType[j])) {
      throw InputError("BedData.dat " + dataRowLineText(bed, row) + " (key " + whole(bed.key[j]) +
                       "): unknown sediment class \"" + bed.sedimentType[j] +
                       "\"; the classes are clay, sand, gravel and cobbles, in lower case.");
    }
  }

  const ShadingPercentData& percent = inputs.shadingPercent;
  requireReachFile("ShadingPercent.dat", percent);
}

void checkUnsteadyFiles(const ModelInputs& inputs) {
  // checkUnsteadyInputs later reads the steps of all these rows by index, so a shorter file has to
  // be refused first.
  const int32_t timeRows = timeRowsOnAxis(inputs.weather);
  if (inputs.time.rowCount < timeRows) {
    throw InputError("Time.dat has " + plural(inputs.time.rowCount, "row") +
                     " with a step up to the time step count; the time axis needs one per weather row but "
                     "the last, " + whole(timeRows) + ".");
  }
  // Only the number of rows is checked here; the nodes where the inflows enter are checked in
  // checkUnsteadyInputs, once the unsteady grid is known.
  requireDataRows("Inflow.dat", inputs.inflow);
}

// The V-shaped section divides by the bottom width, the tangent of the bank angle and,
// for the schemes that derive the roughness, the reference discharge, at every node.
void checkChannelGeometry(const ModelInputs& inputs, std::optional<Methodology> methodology) {
  // The values are tested at the nodes of the fine grid, not at the rows of the file, because it
  // is the values interpolated there that the schemes divide by. The messages therefore name a
  // node and not a line.
  const Series nodes = fineGrid(inputs.config).nodeCoordinates;
  const MorphologyAtNodes atNodes = morphologyAtNodes(inputs.morphology, nodes);
  const Series& widths = atNodes.bottomWidth;
  const Series& depths = atNodes.referenceDepth;
  for (std::size_t k = 0; k < nodes.size(); ++k) {
    // The width is tested before the bank angle, which is worked out from it.
    if (widths[k] == 0.0) {
      throw InputError("Morphology.dat: the bottom width at node " + text(nodes[k]) +
                       " is 0; the channel geometry divides by it.");
    }
    if (std::tan(channelSideAngle(depths[k], widths[k])) == 0.0f) {
      throw InputError("Morphology.dat: the reference depth at node " + text(nodes[k]) + " is " +
                       text(depths[k]) + " for a bottom width of " + text(widths[k]) +
                       ", which leaves the banks flat; the channel geometry divides by their slope.");
    }
  }
  // The explicit scheme leaves here, as does a run with an unknown methodology code; a reference
  // discharge of 0 does not stop them at this point.
  if (!isFineGridScheme(methodology)) return;
  const Series& discharges = atNodes.referenceDischarge;
  for (std::size_t k = 0; k < nodes.size(); ++k) {
    if (discharges[k] == 0.0) {
      throw InputError("Morphology.dat: the reference discharge at node " + text(nodes[k]) +
                       " is 0; the roughness of the channel divides by it.");
    }
  }
}

// Only the explicit scheme routes flow on the unsteady grid.
void checkUnsteadyInputs(const ModelInputs& inputs) {
  const ConfigFile& config = inputs.config;
  const int32_t lastAxisRow = timeRowsOnAxis(inputs.weather);
  const Series& steps = inputs.time.unsteadyStep;
  for (int32_t row = 1; row < lastAxisRow; ++row) {
    const auto k = static_cast<std::size_t>(row);
    // Equal steps are allowed: 0, 60, 60 passes, while 0, 60, 59 is refused at its third row.
    if (steps[k] < steps[k - 1]) {
      throw InputError("Time.dat " + fileLineText(inputs.time.line, k) + " (step " + whole(inputs.time.step[k]) +
                       "): unsteady step " + text(steps[k]) + " is below the step " + text(steps[k - 1]) +
                       " of the row before; the steps must not decrease.");
    }
  }
  const UnsteadySpacing spacing = unsteadySpacing(config, fineNodeCount(config), config.timeStepCount());
  const auto unsteadySteps = static_cast<double>(spacing.stepCount);  // the end of the time axis
  const auto before = static_cast<std::size_t>(lastAxisRow - 1);
  // The end of the axis must lie strictly above the last step read. With 1440 unsteady steps in
  // the run, a last step of 1439 passes and one of 1440 is refused, since nothing would be left
  // between the two.
  if (!(unsteadySteps > steps[before])) {
    throw InputError("Time.dat " + fileLineText(inputs.time.line, before) + " (step " +
                     whole(inputs.time.step[before]) + "): unsteady step " + text(steps[before]) +
                     " is not below the last unsteady step of the run, " + text(unsteadySteps) +
                     "; the last interval of the time axis would be empty.");
  }

  const int32_t unsteadyNodeCount = spacing.nodeCount;
  const std::array<double, 3> nodeNumbers = inflowNodeNumbers(inputs.inflow);
  // Covers inflows 2 and 3, which stand at positions 1 and 2 of the array. Their fine-grid node is
  // converted to an unsteady node by the spacing; with 11 unsteady nodes, results from 0 to 10
  // pass and 11 is refused.
  for (int tributary = 2; tributary <= 3; ++tributary) {
    const double node = nodeNumbers[static_cast<std::size_t>(tributary - 1)];
    const int32_t row = unsteadyNodeOfInflow(node, spacing.distanceStep);
    if (row < 0 || row >= unsteadyNodeCount) {
      throw InputError("Inflow.dat " + dataRowLineText(inputs.inflow, kInflowNodeDataRow) + ": inflow " + whole(tributary) + " enters at node " +
                       text(node) + ", which lies on unsteady node " + whole(row) +
                       ", outside the unsteady nodes 0 to " + whole(unsteadyNodeCount - 1) + ".");
    }
  }
}

}  // namespace

CheckedRun validateRun(const ModelInputs& inputs, const RunSettings& settings, Reporter& reporter) {
  const std::optional<Methodology> methodology = settings.methodology;
  const bool explicitScheme = methodology == Methodology::explicitUnsteady;
  // The warnings come before every check that can throw, so a run that is then refused still shows
  // them.
  for (const std::string& warning : forcingClockWarnings(inputs.weather, inputs.solarRadiation)) {
    reporter.line(warning);
  }
  if (methodology) checkMethodCodes(inputs.config);  // a wrong methodology code solves nothing
  checkRunClock(inputs.config, methodology);
  checkCounts(inputs);
  if (explicitScheme) checkUnsteadyCounts(inputs);
  requireMemoryForRun(inputs.config, methodology);  // before the checks below size series by the node count
  checkFiles(inputs);
  if (explicitScheme) checkUnsteadyFiles(inputs);
  checkFiniteInputs(inputs, methodology);
  // The nodes' values are interpolated from Morphology.dat, so this has to follow checkFiles,
  // which makes sure of two rows and increasing distances.
  if (methodology != Methodology::physical) checkChannelGeometry(inputs, methodology);  // the V section
  if (explicitScheme) checkUnsteadyInputs(inputs);
  checkValueRanges(inputs, settings);
  validateFluxInputs(inputs, fluxCheckSettings(inputs.config, settings));
  validateHydraulicsInputs(inputs, methodology, reporter);
  CheckedRun checked;
  // Comes last, after all the general checks have passed. For the other methodologies the field
  // stays empty, so a caller may take its value only for the physical scheme, as runSimulation
  // does.
  if (methodology == Methodology::physical) checked.physical = validatePhysicalRun(inputs, reporter);
  return checked;
}

}  // namespace calvora
