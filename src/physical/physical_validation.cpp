#include "physical/physical_validation.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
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
#include "sun/terrain_grid.h"

namespace calvora {

CheckedPhysicalRun validatePhysicalRun(const ModelInputs& inputs, Reporter& reporter) {
  const ConfigFile& config = inputs.config;
  const PhysicalOptions options = readPhysicalOptions(config);
  const int32_t shading = config.shadingMethod();
  if (parseShadingMethod(shading) == ShadingMethod::unknown) {
    throw InputError("The shading method (" + positionWords(Setting::shadingMethod) + ") is " + std::to_string(shading) +
                     "; the physical scheme computes shortwave with method 1 or 2.");
  }
  const int32_t sensible = config.sensibleHeatMethod();
  if (parseSensibleHeatMethod(sensible) == SensibleHeatMethod::unknown) {
    throw InputError("The sensible heat method (" + positionWords(Setting::sensibleHeatMethod) + ") is " + std::to_string(sensible) +
                     "; the physical scheme computes sensible heat with method 1, 2 or 3.");
  }
  if (inputs.inflow.rowCount == 0) {
    throw InputError("Inflow.dat could not be read (missing or not readable); the physical scheme reads inflow 1 as "
                     "the upstream discharge and inflows 2 and 3 as tributaries.");
  }
  if (inflowStepRowCount(inputs.inflow) < 1) {
    throw InputError("Inflow.dat holds no step row after the row of inflow nodes; the physical scheme reads inflow 1 "
                     "as the upstream discharge and inflows 2 and 3 as tributaries.");
  }
  const double cellLength = options.cellLength;
  const int32_t nodeCount = physicalCellCount(truncateToInt32(config.nodeCount()), cellLength);
  if (nodeCount < 3) {
    throw InputError("A cell length of " + numberText(cellLength) + " m leaves " + std::to_string(nodeCount) +
                     " cells on the reach of " + numberText(config.nodeCount()) +
                     " nodes; the physical scheme needs at least 3 cells.");
  }
  PhysicalReach reach = [&] {
    if (parseShadingMethod(shading) != ShadingMethod::heightsAndSkyView) {
      return buildPhysicalReach(inputs, nullptr, nodeCount, cellLength);
    }
    checkTerrainCellsOfReach(inputs, nodeCount, cellLength);
    const TerrainGrid terrain(inputs.dem, reporter);
    return buildPhysicalReach(inputs, &terrain, nodeCount, cellLength);
  }();

  SourcesOnReach sources;
  if (!options.sourcesFile.empty()) {
    const std::string path = joinPath(config.inputFolder(), options.sourcesFile);
    sources = placeSources(readPointSources(path), nodeCount, cellLength, path);
  }

  // Every forcing row's discharge must be positive at every node (the normal depths
  // follow for any positive discharge on the sections the reach accepted).
  const InflowData& inflow = inputs.inflow;
  Series q, t;
  for (int32_t r = 0; r < config.timeStepCount(); ++r) {
    const std::size_t k = *inflowRecordRow(inflow, r);  // a step row exists: checked above
    const std::array<double, 2> tributaries{inflow.inflow2Discharge[k], inflow.inflow3Discharge[k]};
    const auto cells = static_cast<std::size_t>(reach.nodeCount);
    const Series atCell = sources.empty() ? Series{} : sources.cellDischarge(cells, static_cast<std::size_t>(r), 0.0, q, t);
    double above = 0.0;
    for (std::size_t i = 0; i < cells; ++i) {
      if (!atCell.empty()) above += atCell[i];
      nodeDischarge(reach, inflow.inflow1Discharge[k], tributaries, i, r, above);
    }
  }
  OutputSelection selection = outputSelection(options, reach);
  const auto hours = static_cast<std::size_t>(config.timeStepCount());
  requireMemory(residentMemory() + physicalRunMemory(nodeCount, selection, hours, options),
                "The physical run (" + std::to_string(nodeCount) + " cells of " + numberText(cellLength) + " m, " +
                    std::to_string(hours) + " hours, " + std::to_string(selection.nodes.size()) + " output cells)");
  return CheckedPhysicalRun{options, std::move(reach), std::move(sources), std::move(selection)};
}

}  // namespace calvora
