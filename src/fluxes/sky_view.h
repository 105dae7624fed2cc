// Bank view angles and sky view factors of both bank sides (once per run), the
// terrain-cell lookup of a node, and the shaded width of the channel bottom.
#pragma once

#include <cstdint>

#include "model/model_state.h"

namespace calvora {

void computeSkyViewSide1(ModelState& state);
void computeSkyViewSide2(ModelState& state);

// Sets state.cellSlope and state.cellAspect from the terrain cell of fine node node.
void lookUpTerrainCell(ModelState& state, int32_t node);

// Shade width at fine node node and fine step step; direct is the direct radiation series.
double computeShadeWidthSide1(ModelState& state, const Series& direct, int32_t node, int32_t step);
double computeShadeWidthSide2(ModelState& state, const Series& direct, int32_t node, int32_t step);

// Shade width at unsteady node u and unsteady step m (unsteady time-grid series).
double computeShadeWidthUnsteadySide1(ModelState& state, const Series& direct, int32_t u, int32_t m);
double computeShadeWidthUnsteadySide2(ModelState& state, const Series& direct, int32_t u, int32_t m);

}  // namespace calvora
