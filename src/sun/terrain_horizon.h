// The terrain's horizon around a cell of the terrain grid: in each of a set of
// directions (clockwise from north, the first due north), the largest elevation angle
// above the cell's own elevation of the grid cells that a ray from the cell's centre
// crosses on its way to the grid's edge, marched in steps of one cell size (the grid's
// first row is its northern edge). No-data cells are passed over; a ray that meets only
// such cells, or leaves the grid at once, sees a horizon of 0.
#pragma once

#include <cstddef>

#include "base/series.h"
#include "sun/terrain_grid.h"

namespace calvora {

inline constexpr std::size_t kHorizonDirections = 36;

struct TerrainHorizon {
  Series angles;  // radians, one per direction, direction k at azimuth 2 pi k / angles.size()
  // The horizon toward an azimuth (radians clockwise from north), linear between the two
  // nearest directions; 0 for a horizon without directions.
  double toward(double azimuth) const;
};

// The horizon of cell (row, column), 0-based and inside the grid, in `directions`
// directions.
TerrainHorizon terrainHorizon(const TerrainGrid& terrain, std::size_t row, std::size_t column,
                              std::size_t directions = kHorizonDirections);

}  // namespace calvora
