#include "fluxes/flux_validation.h"

#include <algorithm>
#include <string>

#include "app/number_format.h"
#include "model/input_error.h"
#include "model/series.h"
#include "model/truncation.h"

namespace calvora {

namespace {

constexpr double kZeroPlaneDisplacement = 0.175;  // m, sensible heat method 1

// Terrain row and column of every node as the reach set-up assigns them: walking from
// the last node up, a cursor on the morphology rows gives a node the values of the
// cursor row when the node lies at or beyond the row's truncated distance, and moves
// up one row when the row lies at or beyond the node. Nodes no row reaches keep 0.
void terrainCellsOfNodes(const MorphologyData& morphology, int32_t nodeCount, Series& rows,
                         Series& columns) {
  rows.assign(nodeCount, 0.0);
  columns.assign(nodeCount, 0.0);
  int32_t cursor = morphology.rowCount - 2;  // the last data row
  for (int32_t k = nodeCount - 1; k >= 0 && cursor >= 0; --k) {
    const double coordinate = k + 1.0;
    const double rowDistance = truncateToInt32(morphology.distance[cursor]);
    if (coordinate >= rowDistance) {
      rows[k] = morphology.demRow[cursor];
      columns[k] = morphology.demColumn[cursor];
    }
    if (rowDistance >= coordinate) --cursor;
  }
}

bool insideGrid(double oneBasedIndex, int32_t count) {
  const int32_t index = truncateToInt32(oneBasedIndex - 1.0);
  return index >= 0 && index < count;
}

void checkTerrainCells(const ModelInputs& inputs, int32_t nodeCount) {
  Series rows, columns;
  terrainCellsOfNodes(inputs.morphology, nodeCount, rows, columns);
  const DemData& dem = inputs.dem;
  for (int32_t k = 0; k < nodeCount; ++k) {
    if (insideGrid(rows[k], dem.rowCount) && insideGrid(columns[k], dem.columnCount)) continue;
    throw InputError("Morphology.dat: node " + std::to_string(k + 1) + " lies in terrain cell row " +
                     numberText(rows[k]) + ", column " + numberText(columns[k]) +
                     ", outside the DEM.txt grid of " + std::to_string(dem.rowCount) + " rows and " +
                     std::to_string(dem.columnCount) +
                     " columns; shading method 1 reads the slope and aspect of every node's cell.");
  }
}

// Ground elevation of every node: Shading.dat column 17 over column 2, linear, extrapolated
// from the end segments. Empty when the file has fewer than two data rows.
Series groundElevationOfNodes(const ShadingData& shading, int32_t nodeCount) {
  Series elevation;
  const int32_t dataRows = shading.rowCount - 2;
  if (dataRows < 2) return elevation;
  const Series x(shading.distance.begin() + 1, shading.distance.begin() + 1 + dataRows);
  const Series y(shading.column17.begin() + 1, shading.column17.begin() + 1 + dataRows);
  elevation.resize(nodeCount);
  int32_t segment = 0;
  for (int32_t k = 0; k < nodeCount; ++k) {
    const double at = k + 1.0;
    if (at >= x[dataRows - 2]) {
      segment = dataRows - 2;
    } else {
      while (at > x[segment + 1]) ++segment;
    }
    elevation[k] =
        (y[segment + 1] - y[segment]) / (x[segment + 1] - x[segment]) * (at - x[segment]) + y[segment];
  }
  return elevation;
}

void checkGroundElevation(const ShadingData& shading, int32_t nodeCount) {
  const Series elevation = groundElevationOfNodes(shading, nodeCount);
  for (size_t k = 0; k < elevation.size(); ++k) {
    if (elevation[k] > kZeroPlaneDisplacement) continue;
    throw InputError("Shading.dat: the ground elevation at node " + std::to_string(k + 1) + " is " +
                     numberText(elevation[k]) +
                     " m, at or below the zero-plane displacement of 0.175 m, where the log wind "
                     "profile of sensible heat method 1 is undefined; choose sensible heat method 2 "
                     "or 3.");
  }
}

void checkHumidity(const WeatherData& weather, int32_t rowsUsed, int32_t method) {
  for (int32_t row = 0; row < rowsUsed; ++row) {
    if (weather.relativeHumidity[row] != 100.0) continue;
    throw InputError("Weather.dat: the relative humidity of data row " + std::to_string(row + 1) +
                     " of the simulated period is 100 %, where the Bowen ratio of sensible heat "
                     "method " +
                     std::to_string(method) + " is undefined; choose sensible heat method 1.");
  }
}

}  // namespace

FluxCheckSettings fluxCheckSettings(const ConfigFile& config) {
  FluxCheckSettings settings;
  settings.methodology = truncateToInt32(config.methodologyCode());
  settings.shadingMethod = config.shadingMethod();
  settings.sensibleHeatMethod = config.sensibleHeatMethod();
  settings.nodeCount = truncateToInt32(config.nodeCount());
  settings.timeStepCount = config.timeStepCount();
  settings.extinctionPathLength = config.extinctionPathLength();
  return settings;
}

void validateFluxInputs(const ModelInputs& inputs) {
  validateFluxInputs(inputs, fluxCheckSettings(inputs.config));
}

void validateFluxInputs(const ModelInputs& inputs, const FluxCheckSettings& settings) {
  if (settings.methodology < 1 || settings.methodology > 3) return;
  const int32_t nodeCount = std::max(settings.nodeCount, 0);

  if (settings.shadingMethod == 1) {
    if (settings.extinctionPathLength == 0.0) {
      throw InputError(
          "the extinction path length (Temporal_Domain, ninth value) is 0; shading method 1 "
          "divides by it. Give a positive length or choose shading method 2.");
    }
    checkTerrainCells(inputs, nodeCount);
  }

  if (settings.sensibleHeatMethod == 1) {
    checkGroundElevation(inputs.shading, nodeCount);
  } else if (settings.sensibleHeatMethod == 2 || settings.sensibleHeatMethod == 3) {
    // The fine-grid schemes read the first timeStepCount weather rows; the explicit
    // scheme interpolates over all of them.
    const int32_t rowCount = inputs.weather.rowCount;
    const int32_t rowsUsed =
        settings.methodology == 2 ? rowCount : std::clamp(settings.timeStepCount, 0, rowCount);
    checkHumidity(inputs.weather, rowsUsed, settings.sensibleHeatMethod);
  }
}

}  // namespace calvora
