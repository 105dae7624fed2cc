// Direct and diffuse shortwave absorbed per bank side: all-node operations for one
// fine step and per-node twins for one unsteady node and step.
#pragma once

#include <cstdint>

#include "fluxes/node_fluxes.h"
#include "model/model_state.h"

namespace calvora {

void computeDirectShortwaveSide1(ModelState& state, const Series& direct, int32_t step);
void computeDirectShortwaveSide2(ModelState& state, const Series& direct, int32_t step);
// computeDirectShortwaveSide1 then computeDirectShortwaveSide2, the same values and
// messages, in one pass over the nodes that shares what the two sides have in common.
void computeDirectShortwaveBothSides(ModelState& state, const Series& direct, int32_t step);
void computeDiffuseShortwaveSide1(ModelState& state, const Series& diffuse, int32_t step);
void computeDiffuseShortwaveSide2(ModelState& state, const Series& diffuse, int32_t step);

// Per-node twins: the shortwave absorbed at unsteady node u at unsteady step m, with
// what the explicit scheme gives the node: its fixed shade fraction and sky view factor
// of the side, and its water-surface width (m). An unknown shading method is reported
// and gives 0.
double directShortwaveAtNode(const ModelState& state, BankSide side, const Series& direct, double shadeFraction,
                             double surfaceWidth, int32_t m, int32_t u);
double diffuseShortwaveAtNode(const ModelState& state, const Series& diffuse, double skyFactor,
                              double shadeFraction, int32_t m);

}  // namespace calvora
