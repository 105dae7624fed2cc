/*
 * Checks a physical run's settings and input files in order of dependence and returns the objects
 * built on the way. Settings, Canopy.dat and Inflow.dat come first, then the cell count, which
 * building the reach and placing the sources both need. Reach, inflows and sources then feed a
 * trial of the discharge in each cell over the run's times. The memory estimate comes last, since
 * it takes the cell count and the output selection. An InputError from one check ends the rest.
 */
#include "physical/physical_validation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <tuple>
#include <utility>

#include "base/input_error.h"
#include "base/number_format.h"
#include "base/result_file.h"
#include "base/truncation.h"
#include "inputs/record_layout.h"
#include "markup/config_attributes.h"
#include "model/run_settings.h"
#include "physical/physical_forcing.h"
#include "model/memory_estimate.h"
#include "physical/physical_hydraulics.h"
#include "physical/physical_memory.h"
#include "physical/physical_reach.h"
#include "physical/turbulent_exchange.h"
#include "sun/terrain_grid.h"

namespace calvora {

namespace {

// Canopy.dat, where it exists: distances increasing strictly, densities from 0 to 1.
void checkCanopyFile(const CanopyData& canopy) {
  // No rows at all means the run goes on without canopy data, whereas a file that has rows but no
  // data row is refused below.
  if (canopy.rowCount == 0) return;
  const int32_t rows = dataRowCount(canopy);
  if (rows < 1) throw InputError("Canopy.dat holds no data row; without the file the canopy density is 0.8.");
  for (int32_t m = 1; m <= rows; ++m) {
    const std::size_t k = storedRowOfDataRow(m);
    const std::string where = "Canopy.dat " + dataRowLineText(canopy, m);
    // Written as a negated "greater than" so that a NaN distance is refused too; "less than or
    // equal" would let it through. The test on m keeps k - 1 on a data row.
    if (m > 1 && !(canopy.distance[k] > canopy.distance[k - 1])) {
      throw InputError(where + ", column 2: the distance " + numberText(canopy.distance[k]) +
                       " is not greater than the distance " + numberText(canopy.distance[k - 1]) +
                       " of the line before; distances must increase strictly.");
    }
    for (const auto& [column, values, bank] : {std::tuple{3, &canopy.firstBankDensity, "first"},
                                               std::tuple{4, &canopy.secondBankDensity, "second"}}) {
      const double density = (*values)[k];
      // The negated range also refuses NaN, which fails both comparisons.
      if (!(density >= 0.0 && density <= 1.0)) {
        throw InputError(where + ", column " + std::to_string(column) + ": the " + bank + " bank's canopy density is " +
                         numberText(density) + "; a density lies between 0 and 1.");
      }
    }
  }
}

}  // namespace

CheckedPhysicalRun validatePhysicalRun(const ModelInputs& inputs, Reporter& reporter) {
  const ConfigFile& config = inputs.config;
  const PhysicalOptions options = readPhysicalOptions(config);
  const int32_t shading = config.shadingMethod();
  if (parseShadingMethod(shading) == ShadingMethod::unknown) {
    throw InputError("The shading method (" + positionWords(Setting::shadingMethod) + ") is " + std::to_string(shading) +
                     "; the physical scheme computes shortwave with method 1 or 2.");
  }
  const double windHeight = config.windMeasurementHeight();
  // A NaN height fails both comparisons and is refused with the heights out of range.
  if (!(windHeight >= kLowestWindHeight && windHeight <= kHighestWindHeight)) {
    throw InputError("The wind measurement height (" + positionWords(Setting::windMeasurementHeight) + ") is " + numberText(windHeight) +
                     " m; the physical scheme brings the wind to 2 m from heights of " +
                     numberText(kLowestWindHeight) + " to " + numberText(kHighestWindHeight) + " m.");
  }
  checkCanopyFile(inputs.canopy);
  const InflowData& inflow = inputs.forcingAsWritten.inflow;
  if (inflow.rowCount == 0) {
    throw InputError("Inflow.dat could not be read (missing or not readable); the physical scheme reads inflow 1 as "
                     "the upstream discharge and inflows 2 and 3 as tributaries.");
  }
  if (inflowStepRowCount(inflow) < 1) {
    throw InputError("Inflow.dat holds no step row after the row of inflow nodes; the physical scheme reads inflow 1 "
                     "as the upstream discharge and inflows 2 and 3 as tributaries.");
  }
  const double cellLength = options.cellLength;
  // The configured node count is a floating-point value, so it is cut to a whole number before the
  // cells are counted; the message below prints it as configured.
  const int32_t nodeCount = physicalCellCount(truncateToInt32(config.nodeCount()), cellLength);
  if (nodeCount < 3) {
    throw InputError("A cell length of " + numberText(cellLength) + " m leaves " + std::to_string(nodeCount) +
                     " cells on the reach of " + numberText(config.nodeCount()) +
                     " nodes; the physical scheme needs at least 3 cells.");
  }
  // A lambda lets the reach be initialised once from either branch. The terrain grid exists only
  // inside it, so it is destroyed before the memory in use is read further down.
  PhysicalReach reach = [&] {
    if (parseShadingMethod(shading) != ShadingMethod::heightsAndSkyView) {
      return buildPhysicalReach(inputs, nodeCount, cellLength);
    }
    checkTerrainCellsOfReach(inputs, nodeCount, cellLength);
    const TerrainGrid terrain(inputs.dem, reporter);
    return buildPhysicalReach(inputs, terrain, nodeCount, cellLength);
  }();

  SourcesOnReach sources;
  if (!options.sourcesFile.empty()) {
    const std::string path = joinPath(config.inputFolder(), options.sourcesFile);
    sources = placeSources(readPointSources(path), nodeCount, cellLength, path);
  }

  // The discharge the inflows give must be positive at every node at every forcing row
  // and every time of a sources line within the run: between those times it is linear.
  const auto hours = static_cast<std::size_t>(config.timeStepCount());
  Series times;
  for (std::size_t r = 0; r < hours; ++r) times.push_back(static_cast<double>(r));
  for (const double hour : sources.series.hour) {
    // Whole hours are already in the list, and a time past the last row would have no following
    // row to interpolate to. With hours = 25, a sources line at 1.25 is added, one at 2 is skipped
    // as a duplicate and one at 24.5 is left out.
    if (hour < static_cast<double>(hours - 1) && hour != std::floor(hour)) times.push_back(hour);
  }
  Series q, t;
  for (const double time : times) {
    const auto r = static_cast<int32_t>(time);
    const double f = time - r;
    const std::size_t k = *inflowRecordRow(inflow, r);  // a step row exists: checked above
    // At a whole hour the row serves as its own successor, so the last hour never asks for a row
    // beyond the run.
    const std::size_t next = f == 0.0 ? k : *inflowRecordRow(inflow, r + 1);
    // Linear between the two rows: at time 1.25, r is 1 and f is 0.25, so discharges of 2 and 4
    // give 2 + 2 * 0.25 = 2.5.
    const auto between = [&](const Series& column) { return column[k] + (column[next] - column[k]) * f; };
    const std::array<double, 2> tributaries{between(inflow.inflow2Discharge), between(inflow.inflow3Discharge)};
    const auto cells = static_cast<std::size_t>(reach.nodeCount);
    const Series atCell = sources.empty() ? Series{} : sources.cellDischarge(cells, time, q, t);
    // Running sum of the net source discharge from the upstream end down to and including cell i;
    // it restarts for each time.
    double above = 0.0;
    for (std::size_t i = 0; i < cells; ++i) {
      if (!atCell.empty()) above += atCell[i];
      // The returned discharge is not kept: the call is made for its check of the value at this
      // cell and time.
      nodeDischarge(reach, between(inflow.inflow1Discharge), tributaries, i, time, above);
    }
  }
  OutputSelection selection = outputSelection(options, reach);
  // Memory already in use, the finished reach included, counts toward the peak along with what the
  // run will add.
  const uint64_t bytes = residentMemory() + physicalRunMemory(nodeCount, selection, hours, options);
  const std::string run = "The physical run (" + std::to_string(nodeCount) + " cells of " + numberText(cellLength) +
                          " m, " + std::to_string(hours) + " hours, " + std::to_string(selection.nodes.size()) +
                          " output cells)";
  requireMemory(bytes, run);
  reporter.logLine(run + " needs an estimated " + std::to_string(bytes / 1024) + " KiB at its peak.");
  // The reach, sources and selection are moved out, so nothing may read them after this point;
  // every check that needs them stands above.
  return CheckedPhysicalRun{options, std::move(reach), std::move(sources), std::move(selection)};
}

}  // namespace calvora
