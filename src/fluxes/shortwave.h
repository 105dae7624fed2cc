// Direct and diffuse shortwave absorbed per bank side: all-node operations for one
// fine step and per-node twins for one unsteady node and step.
#pragma once

#include <cstdint>

#include "model/model_state.h"

namespace calvora {

void computeDirectShortwaveSide1(ModelState& state, const Series& direct, int32_t step);
void computeDirectShortwaveSide2(ModelState& state, const Series& direct, int32_t step);
// computeDirectShortwaveSide1 then computeDirectShortwaveSide2, the same values and
// messages, in one pass over the nodes that shares what the two sides have in common.
void computeDirectShortwaveBothSides(ModelState& state, const Series& direct, int32_t step);
void computeDiffuseShortwaveSide1(ModelState& state, const Series& diffuse, int32_t step);
void computeDiffuseShortwaveSide2(ModelState& state, const Series& diffuse, int32_t step);

void computeDirectShortwaveAtNode1(ModelState& state, const Series& direct, int32_t m, int32_t u);
void computeDirectShortwaveAtNode2(ModelState& state, const Series& direct, int32_t m, int32_t u);
void computeDiffuseShortwaveAtNode1(ModelState& state, const Series& diffuse, int32_t m, int32_t u);
void computeDiffuseShortwaveAtNode2(ModelState& state, const Series& diffuse, int32_t m, int32_t u);

}  // namespace calvora
