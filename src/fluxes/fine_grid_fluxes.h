// The fluxes of the fine grid at one step, one value per node (W/m2): what the all-node
// flux operations write and the two fine-grid schemes read. A scheme owns one value and
// hands it to the operations step after step, which overwrite the parts they compute.
#pragma once

#include <cstdint>

#include "base/series.h"

namespace calvora {

// Shortwave absorbed under the shade of each bank side.
struct ShortwaveSides {
  Series directSide1, directSide2;
  Series diffuseSide1, diffuseSide2;
};

struct FineGridFluxes {
  ShortwaveSides sides;            // both bank sides, from the shortwave operations
  Series direct, diffuse;          // of the side of the step's hour
  Series netShortwave;             // direct + diffuse once the step assembles it
  Series netLongwave;              // the longwave balance of the water surface
  Series latentHeat, sensibleHeat, bedHeat;
};

// Every part nodeCount zeros: a shortwave call that leaves early still gives zero
// shortwave, and a net shortwave not yet assembled reads zero.
FineGridFluxes zeroFineGridFluxes(int32_t nodeCount);

}  // namespace calvora
