/*
 * Turns an elevation grid into slope and aspect, stored row by row. The constructor copies the
 * grid, checks its shape, fills both series with the no-data value and runs the gradient pass,
 * which overwrites only cells that have an elevation. That pass does not check row lengths, so it
 * relies on the shape check before it. A separate lookup turns 1-based positions into the same
 * row-major index.
 */
#include "sun/terrain_grid.h"

#include <cmath>
#include <cstddef>
#include <numbers>
#include <string>

#include "base/input_error.h"
#include "base/truncation.h"

namespace calvora {

namespace {

void checkGridShape(const DemData& dem) {
  // A negative count fails here first; cast to size_t it would become a huge size, here and in the
  // constructor's cellCount.
  bool consistent = dem.rowCount >= 0 && dem.columnCount >= 0 && dem.grid.size() == static_cast<size_t>(dem.rowCount);
  for (const Series& row : dem.grid) consistent = consistent && row.size() == static_cast<size_t>(dem.columnCount);
  if (!consistent) {
    throw InputError("the terrain grid of DEM.txt does not hold " + std::to_string(dem.rowCount) + " rows of " +
                     std::to_string(dem.columnCount) + " elevations.");
  }
}

}  // namespace

TerrainGrid::TerrainGrid(const DemData& dem, Reporter& reporter)
    : elevation(dem.grid),
      rowCount(dem.rowCount),
      columnCount(dem.columnCount),
      cellSize(dem.cellSize),
      noDataValue(dem.noDataValue) {
  checkGridShape(dem);
  const size_t cellCount = static_cast<size_t>(rowCount) * static_cast<size_t>(columnCount);
  slope.assign(cellCount, noDataValue);
  aspect.assign(cellCount, noDataValue);
  calculateSlopeAspect(*this, reporter);
}

void calculateSlopeAspect(TerrainGrid& terrain, Reporter& reporter) {
  reporter.console("\n  Calculating Slope and Aspect\n");
  const int32_t rows = terrain.rowCount;
  const int32_t columns = terrain.columnCount;
  const double noData = terrain.noDataValue;
  const double s = terrain.cellSize;
  const Matrix& grid = terrain.elevation;
  // Elevation of a neighbour, or nullptr when it lies outside the grid or has no value.
  auto neighbour = [&](int32_t r, int32_t c) -> const double* {
    if (r < 0 || r >= rows || c < 0 || c >= columns) return nullptr;
    const double& value = grid[static_cast<size_t>(r)][static_cast<size_t>(c)];
    return value == noData ? nullptr : &value;
  };

  for (int32_t r = 0; r < rows; ++r) {
    for (int32_t c = 0; c < columns; ++c) {
      const double z = grid[static_cast<size_t>(r)][static_cast<size_t>(c)];
      if (z == noData) continue;
      double a = 0.0;  // northGradient: rise toward the row above
      double b = 0.0;  // eastGradient: rise toward the next column
      // Neighbours are compared with z, corners weighing 1/8 and sides 1/4. A plane rising 10 per
      // cell of size 10 toward the next column gives b = 0.5 + 0.5 = 1, a slope of 45 degrees. A
      // missing neighbour adds nothing, as if it lay at z, so on the last column the same plane
      // gives 0.5.
      if (const double* v = neighbour(r - 1, c - 1)) {
        a += (*v - z) * 0.125 / s;
        b += (z - *v) * 0.125 / s;
      }
      if (const double* v = neighbour(r - 1, c)) a += (*v - z) * 0.25 / s;
      if (const double* v = neighbour(r - 1, c + 1)) {
        const double term = (*v - z) * 0.125 / s;
        a += term;
        b += term;
      }
      if (const double* v = neighbour(r + 1, c - 1)) {
        const double term = (z - *v) * 0.125 / s;
        a += term;
        b += term;
      }
      if (const double* v = neighbour(r + 1, c)) a += (z - *v) * 0.25 / s;
      if (const double* v = neighbour(r + 1, c + 1)) {
        a += (z - *v) * 0.125 / s;
        b += (*v - z) * 0.125 / s;
      }
      if (const double* v = neighbour(r, c + 1)) b += (*v - z) * 0.25 / s;
      if (const double* v = neighbour(r, c - 1)) b += (z - *v) * 0.25 / s;

      // Rounding leftovers become exact zeros, so the tests on a and b below see a flat cell as
      // flat.
      if (std::fabs(a) < 1e-7) a = 0.0;
      if (std::fabs(b) < 1e-7) b = 0.0;

      const size_t cell = static_cast<size_t>(r) * static_cast<size_t>(columns) + static_cast<size_t>(c);
      terrain.slope[cell] = std::atan(std::sqrt(b * b + a * a));
      // For a nonzero a the last term is pi/2 with the sign of a, so a > 0 gives pi + atan(b / a)
      // and a < 0 gives 2 pi + atan(b / a): a cell rising straight toward the row above gets pi.
      if (a != 0.0)
        terrain.aspect[cell] = (std::atan(b / a) + 4.7123889) - (a * 1.5707963) / std::fabs(a);
      else if (b > 0.0)
        terrain.aspect[cell] = 4.7123889 + std::numbers::pi / 2.0;
      else if (b < 0.0)
        terrain.aspect[cell] = 4.7123889 - std::numbers::pi / 2.0;
      else
        terrain.aspect[cell] = 0.0;
    }
  }
  reporter.console("\n  Slope and Aspect Calculation Complete\n\n");
}

std::optional<std::size_t> terrainCellIndex(double row, double column, int32_t rowCount, int32_t columnCount) {
  const int32_t r = truncateToInt32(row - 1.0);
  const int32_t c = truncateToInt32(column - 1.0);
  // Row 3, column 2 of a grid with 5 columns gives 2 * 5 + 1 = 11. Truncation toward zero lets row
  // 0.5 still fall in the first row.
  if (r < 0 || r >= rowCount || c < 0 || c >= columnCount) return std::nullopt;
  return static_cast<std::size_t>(r) * static_cast<std::size_t>(columnCount) + static_cast<std::size_t>(c);
}

}  // namespace calvora
