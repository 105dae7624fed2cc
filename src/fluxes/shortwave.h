// Direct and diffuse shortwave absorbed per bank side: all-node operations for one
// fine step and per-node twins for one unsteady node and step.
#pragma once

#include <cstdint>

#include "base/reporter.h"
#include "fluxes/fine_grid_fluxes.h"
#include "fluxes/node_fluxes.h"
#include "model/scheme_inputs.h"

namespace calvora {

// All-node operations of fine step step: each writes its side's series of sides (one
// value per node, zeros where it leaves early) and reports an unknown shading method
// once per side. The direct shortwave of both sides is formed in one pass over the
// nodes that shares what the two sides have in common.
void computeDirectShortwaveBothSides(const SchemeInputs& in, const Series& direct, int32_t step,
                                     ShortwaveSides& sides, Reporter& reporter);
void computeDiffuseShortwaveSide1(const SchemeInputs& in, const Series& diffuse, int32_t step,
                                  ShortwaveSides& sides, Reporter& reporter);
void computeDiffuseShortwaveSide2(const SchemeInputs& in, const Series& diffuse, int32_t step,
                                  ShortwaveSides& sides, Reporter& reporter);

// Per-node twins: the shortwave absorbed at unsteady node u at unsteady step m, with
// what the explicit scheme gives the node: its fixed shade fraction and sky view factor
// of the side, and its water-surface width (m). An unknown shading method is reported
// and gives 0.
double directShortwaveAtNode(const SchemeInputs& in, BankSide side, const Series& direct, double shadeFraction,
                             double surfaceWidth, int32_t m, int32_t u, Reporter& reporter);
double diffuseShortwaveAtNode(const SchemeInputs& in, const Series& diffuse, double skyFactor,
                              double shadeFraction, int32_t m, Reporter& reporter);

}  // namespace calvora
