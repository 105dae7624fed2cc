#include "fluxes/flux_validation.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "base/input_error.h"
#include "base/number_format.h"
#include "base/series.h"
#include "base/truncation.h"
#include "inputs/record_layout.h"
#include "markup/config_attributes.h"
#include "model/forcing_setup.h"
#include "model/grids.h"
#include "model/interpolation.h"
#include "model/reach_setup.h"
#include "sun/terrain_grid.h"

namespace calvora {

namespace {

constexpr double kZeroPlaneDisplacement = 0.175;  // m, sensible heat method 1

// The terrain row and column of every node as the reach set-up assigns them (nodes
// upstream of the first site keep 0, outside the grid).
// DEM.txt as shading method 1 reads it: the six header pairs, then exactly ncols x
// nrows values (fewer repeat the last one read, more are never read).
void checkTerrainGrid(const DemData& dem) {
  if (!dem.fileRead) return;  // reported when read; the terrain cells are refused below
  if (!dem.headerComplete) {
    throw InputError("DEM.txt: the header ends before its six pairs (ncols, nrows, xllcorner, yllcorner, cellsize, "
                     "NODATA_value) are read; shading method 1 needs the grid.");
  }
  const int64_t expected = int64_t{dem.rowCount} * int64_t{dem.columnCount};
  if (dem.valueCount == expected) return;
  throw InputError("DEM.txt holds " + std::to_string(dem.valueCount) + " values after its header where ncols x nrows = " +
                   std::to_string(dem.columnCount) + " x " + std::to_string(dem.rowCount) + " = " +
                   std::to_string(expected) + " are read; the grid would be misread. Correct the file or its header.");
}

void checkTerrainCells(const ModelInputs& inputs, const Series& nodes) {
  const MorphologyData& morphology = inputs.morphology;
  const int32_t rowCount = morphology.rowCount;
  Series rows, columns;
  fillUpstreamSteps(dataRows(morphology.distance, rowCount), dataRows(morphology.terrainRow, rowCount),
                    dataRows(morphology.terrainColumn, rowCount), nodes, rows, columns);
  const DemData& dem = inputs.dem;
  for (size_t k = 0; k < nodes.size(); ++k) {
    if (terrainCellIndex(rows[k], columns[k], dem.rowCount, dem.columnCount)) continue;
    throw InputError("Morphology.dat: node " + numberText(nodes[k]) + " lies in terrain cell row " +
                     numberText(rows[k]) + ", column " + numberText(columns[k]) +
                     ", outside the DEM.txt grid of " + std::to_string(dem.rowCount) +
                     " rows and " + std::to_string(dem.columnCount) +
                     " columns; shading method 1 reads the slope and aspect of every node's cell.");
  }
}

// The ground elevation of every node as the reach set-up interpolates it from
// Shading.dat (the reach checks have made sure of two data rows).
void checkGroundElevation(const ShadingData& shading, const Series& nodes) {
  const int32_t rowCount = shading.rowCount;
  if (dataRowCount(shading) < 2) return;
  const Series elevation = interpolateLinear(dataRows(shading.distance, rowCount),
                                             dataRows(shading.groundElevation, rowCount), nodes);
  for (size_t k = 0; k < nodes.size(); ++k) {
    if (elevation[k] > kZeroPlaneDisplacement) continue;
    throw InputError(
        "Shading.dat: the ground elevation at node " + numberText(nodes[k]) + " is " +
        numberText(elevation[k]) +
        " m, at or below the zero-plane displacement of 0.175 m, where the log wind "
        "profile of sensible heat method 1 is undefined; choose sensible heat method 2 "
        "or 3.");
  }
}

[[noreturn]] void refuseSaturatedAir(const std::string& where, SensibleHeatMethod method) {
  throw InputError("Weather.dat: the relative humidity " + where +
                   " is 100 %, where the Bowen ratio of sensible heat method " +
                   std::to_string(static_cast<int>(method)) +
                   " is undefined; choose sensible heat method 1.");
}

// The fine-grid schemes read weather rows 0 .. rowsUsed - 1 as they are.
void checkHumidity(const WeatherData& weather, int32_t rowsUsed, SensibleHeatMethod method) {
  for (int32_t row = 0; row < rowsUsed; ++row) {
    if (weather.relativeHumidity[row] != 100.0) continue;
    refuseSaturatedAir("of " + fileLineText(weather.line, storedRowOfForcingRow(row)), method);
  }
}

// The explicit scheme reads the humidity interpolated onto its unsteady steps 1 ..
// unsteadyStepCount over the time axis, so only those values can make the ratio
// undefined (a row of 100 % at a point the steps never reach exactly does not).
void checkInterpolatedHumidity(const ModelInputs& inputs, const FluxCheckSettings& settings) {
  const SensibleHeatMethod method = settings.sensibleHeatMethod;
  const WeatherData& weather = inputs.weather;
  const int32_t weatherRows = weather.rowCount;
  if (weatherRows < 2 || inputs.time.rowCount < timeRowsOnAxis(weather)) return;  // refused with the time axis
  const double stepCount = unsteadyStepCountFor(settings.timeStepCount, settings.unsteadyTimeStep);
  if (!(stepCount >= 1.0 && stepCount <= 2147483647.0)) return;  // refused with the unsteady counts
  const int32_t unsteadySteps = truncateToInt32(stepCount);
  const Series axis = timeAxisFor(inputs.time.unsteadyStep, weather, unsteadySteps);
  const Series humidity(weather.relativeHumidity.begin(), weather.relativeHumidity.begin() + weatherRows);
  constexpr int32_t kChunk = 1 << 16;  // queries interpolated at once, to bound the memory
  Series queries;
  for (int32_t first = 1; first <= unsteadySteps; first += kChunk) {
    const int32_t last = std::min(unsteadySteps, first + (kChunk - 1));
    queries.clear();
    for (int32_t step = first; step <= last; ++step) queries.push_back(step);
    const Series values = interpolateLinear(axis, humidity, queries);
    for (std::size_t k = 0; k < values.size(); ++k) {
      if (values[k] != 100.0) continue;
      const std::size_t segment = interpolationSegment(axis, queries[k]);
      refuseSaturatedAir("at unsteady step " + numberText(queries[k]) + ", interpolated between " +
                             fileLineText(weather.line, segment) + " and " +
                             fileLineText(weather.line, segment + 1) + ",",
                         method);
    }
  }
}

}  // namespace

FluxCheckSettings fluxCheckSettings(const ConfigFile& config, const RunSettings& run) {
  FluxCheckSettings settings;
  settings.methodology = run.methodology;
  settings.shadingMethod = run.shadingMethod;
  settings.sensibleHeatMethod = run.sensibleHeatMethod;
  settings.nodeCount = fineNodeCount(config);
  settings.timeStepCount = config.timeStepCount();
  settings.unsteadyTimeStep = config.unsteadyTimeStep();
  settings.extinctionPathLength = config.extinctionPathLength();
  return settings;
}

void validateFluxInputs(const ModelInputs& inputs, const FluxCheckSettings& settings) {
  if (!settings.methodology) return;
  const Series nodes = countingSeries(std::max(settings.nodeCount, 0));

  // The physical scheme's own heat exchange reads neither the extinction path length nor
  // the sensible-heat method.
  const bool physical = settings.methodology == Methodology::physical;
  if (settings.shadingMethod == ShadingMethod::heightsAndSkyView) {
    if (settings.extinctionPathLength == 0.0 && !physical) {
      throw InputError(
          "The extinction path length (" + positionWords(Setting::extinctionPathLength) + ") is 0; shading method 1 "
          "divides by it. Give a positive length or choose shading method 2.");
    }
    checkTerrainGrid(inputs.dem);
    // The physical scheme assigns the cells by its own rule and checks them itself.
    if (!physical) checkTerrainCells(inputs, nodes);
  }

  if (physical) return;
  if (settings.sensibleHeatMethod == SensibleHeatMethod::windProfile) {
    checkGroundElevation(inputs.shading, nodes);
  } else if (settings.sensibleHeatMethod != SensibleHeatMethod::unknown) {  // the two Bowen-ratio formulas
    if (settings.methodology == Methodology::explicitUnsteady) {
      checkInterpolatedHumidity(inputs, settings);
    } else {
      const int32_t rowsUsed = std::clamp(settings.timeStepCount, 0, inputs.weather.rowCount);
      checkHumidity(inputs.weather, rowsUsed, settings.sensibleHeatMethod);
    }
  }
}

}  // namespace calvora
