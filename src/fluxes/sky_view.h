// Bank view angles and sky view factors of both bank sides (once per run) and the
// terrain-cell lookup of a node.
#pragma once

#include <cstdint>

#include "model/model_state.h"

namespace calvora {

void computeSkyViewSide1(ModelState& state);
void computeSkyViewSide2(ModelState& state);

// Sets state.cellSlope and state.cellAspect from the terrain cell of fine node node.
void lookUpTerrainCell(ModelState& state, int32_t node);

}  // namespace calvora
