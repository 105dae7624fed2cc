// Bank view angles and sky view factors of both bank sides (once per run) and the
// terrain-cell lookup of a node.
#pragma once

#include <cstdint>

#include "fluxes/node_fluxes.h"
#include "model/scheme_inputs.h"
#include "sun/terrain_grid.h"

namespace calvora {

// The view angles and sky view factor of both bank sides at each of the first nodeCount
// nodes, from the obstacles of Shading.dat at the nodes.
BankViews bankViews(const ShadingAtNodes& shading, int32_t nodeCount);

// The cell of fine node node: row terrainRow[node] and column terrainColumn[node] of the
// morphology at the nodes, both 1-based and truncated, of the row-major terrain grid. The
// pre-run checks keep every node's cell inside the grid (shading method 1).
TerrainCell terrainCell(const TerrainGrid& terrain, const MorphologyAtNodes& morphology, int32_t node);

}  // namespace calvora
