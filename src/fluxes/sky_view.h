// The bank geometry of the legacy schemes at their nodes: view angles and sky view
// factors of both bank sides (once per run), the shade width at a fine or an unsteady
// node, the sun of an unsteady step, and the terrain-cell lookup of a node.
#pragma once

#include <cstdint>

#include "fluxes/node_fluxes.h"
#include "model/scheme_inputs.h"
#include "sun/terrain_grid.h"

namespace calvora {

// The view angles and sky view factor of both bank sides at each of the first nodeCount
// nodes, from the obstacles of Shading.dat at the nodes.
BankViews bankViews(const ShadingAtNodes& shading, int32_t nodeCount);

// The sun of unsteady step m over a node's terrain cell, with the direct radiation of
// that step.
SunOnCell unsteadySunOnCell(const SchemeInputs& in, const Series& direct, int32_t m, const TerrainCell& cell);

// Shade width at fine node node under the sun over its channel (the terrain cell looked
// up by the caller), with the node's bottom width.
double shadeWidthAtFineNode(const SchemeInputs& in, BankSide side, int32_t node,
                            const SunOverChannel& sun);

// Shade width at unsteady node u: geometry of the fine node fineNodeOfUnsteady(u), the
// node's water-surface width (m), the sun over that fine node's channel (terrain cell
// looked up by the caller, sun of the unsteady time grid).
double shadeWidthAtUnsteadyNode(const SchemeInputs& in, BankSide side, int32_t u, double surfaceWidth,
                                const SunOverChannel& sun);

// The cell of fine node node: row terrainRow[node] and column terrainColumn[node] of the
// morphology at the nodes, both 1-based and truncated, of the row-major terrain grid. The
// pre-run checks keep every node's cell inside the grid (shading method 1).
TerrainCell terrainCell(const TerrainGrid& terrain, const MorphologyAtNodes& morphology, int32_t node);

}  // namespace calvora
