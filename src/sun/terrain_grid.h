// Slope and aspect of every terrain cell, computed once from the terrain grid.
// Series are row-major: element r * columnCount + c belongs to cell (r, c).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "base/reporter.h"
#include "base/series.h"
#include "inputs/records.h"

namespace calvora {

struct TerrainGrid {
  // Copies the grid, fills slope and aspect with noDataValue and computes them.
  TerrainGrid(const DemData& dem, Reporter& reporter);

  Matrix elevation;
  int32_t rowCount = 0, columnCount = 0;
  double cellSize = 0.0;
  double noDataValue = 0.0;
  Series slope, aspect;  // radians
};

// Reports its two console messages around the pass over the grid.
void calculateSlopeAspect(TerrainGrid& terrain, Reporter& reporter);

// Row-major index of the DEM cell at a row and column as Morphology.dat gives them
// (1-based: each less 1, truncated toward zero); nothing when that cell lies outside a
// grid of rowCount rows and columnCount columns.
std::optional<std::size_t> terrainCellIndex(double row, double column, int32_t rowCount, int32_t columnCount);

}  // namespace calvora
