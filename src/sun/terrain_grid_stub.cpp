// Placeholder until the terrain computation lands: the grid is copied, nothing computed.
#include "sun/terrain_grid.h"

namespace calvora {

TerrainGrid::TerrainGrid(const DemData& dem)
    : elevation(dem.grid),
      rowCount(dem.rowCount),
      columnCount(dem.columnCount),
      cellSize(dem.cellSize),
      noDataValue(dem.noDataValue) {}

void calculateSlopeAspect(TerrainGrid&) {}

}  // namespace calvora
