/*
 * Marches rays over the elevation grid once to fill a table of horizon angles around a cell. Later
 * lookups interpolate in that table and never touch the grid.
 */
#include "sun/terrain_horizon.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace calvora {

double TerrainHorizon::toward(double azimuth) const {
  const std::size_t n = angles.size();
  if (n == 0) return 0.0;
  const double turn = 2.0 * std::numbers::pi;
  double position = std::fmod(azimuth, turn) / turn * static_cast<double>(n);
  // fmod keeps the sign of the azimuth: with 36 directions, -pi/2 gives -9, which becomes 27.
  if (position < 0.0) position += static_cast<double>(n);
  // A tiny negative position plus n can round to n itself; the cap then gives k = n - 1 and f = 1,
  // which yields angles[0].
  const auto k = std::min(static_cast<std::size_t>(position), n - 1);
  const double f = position - static_cast<double>(k);
  return angles[k] + (angles[(k + 1) % n] - angles[k]) * f;
}

TerrainHorizon terrainHorizon(const TerrainGrid& terrain, std::size_t row, std::size_t column,
                              std::size_t directions) {
  TerrainHorizon horizon;
  horizon.angles.assign(directions, 0.0);
  const Matrix& grid = terrain.elevation;
  const auto rows = static_cast<double>(grid.size());
  const double own = grid[row][column];
  // The negated comparison also catches a NaN cell size; the horizon stays 0 in every direction.
  if (!(terrain.cellSize > 0.0) || own == terrain.noDataValue) return horizon;
  // Cell centres at (column + 0.5, row + 0.5) in cell units; rows grow southward.
  const double startX = static_cast<double>(column) + 0.5, startY = static_cast<double>(row) + 0.5;
  for (std::size_t k = 0; k < directions; ++k) {
    const double azimuth = 2.0 * std::numbers::pi * static_cast<double>(k) / static_cast<double>(directions);
    const double east = std::sin(azimuth), south = -std::cos(azimuth);
    // Starting at 0 keeps lower terrain from giving a negative horizon.
    double largest = 0.0;
    for (double step = 1.0;; step += 1.0) {
      const double x = startX + east * step, y = startY + south * step;
      // Tested before the casts, since a negative double has no defined unsigned value.
      if (!(x >= 0.0 && y >= 0.0 && y < rows)) break;
      const Series& line = grid[static_cast<std::size_t>(y)];
      if (!(x < static_cast<double>(line.size()))) break;
      const double z = line[static_cast<std::size_t>(x)];
      if (z == terrain.noDataValue) continue;
      largest = std::max(largest, std::atan2(z - own, step * terrain.cellSize));
    }
    horizon.angles[k] = largest;
  }
  return horizon;
}

}  // namespace calvora
