// Bank view angles and sky view factors of both bank sides (once per run) and the
// terrain-cell lookup of a node.
#pragma once

#include <cstdint>

#include "fluxes/node_fluxes.h"
#include "model/model_state.h"
#include "sun/terrain_grid.h"

namespace calvora {

void computeSkyViewSide1(ModelState& state);
void computeSkyViewSide2(ModelState& state);

// The cell of fine node node: row terrainRow[node] and column terrainColumn[node], both
// 1-based and truncated, of the row-major terrain grid. The pre-run checks keep every
// node's cell inside the grid (shading method 1).
TerrainCell terrainCell(const TerrainGrid& terrain, const Series& terrainRow, const Series& terrainColumn,
                        int32_t node);

}  // namespace calvora
