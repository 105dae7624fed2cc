/*
 * Builds the zeroed starting value of the fine-grid fluxes, giving each series the same length.
 */
#include "fluxes/fine_grid_fluxes.h"

#include <cstddef>
#include <initializer_list>

namespace calvora {

FineGridFluxes zeroFineGridFluxes(int32_t nodeCount) {
  // A negative count gives empty series; cast directly to size_t it would become a huge length.
  const Series zeros(static_cast<std::size_t>(nodeCount > 0 ? nodeCount : 0), 0.0);
  FineGridFluxes fluxes;
  for (Series* part : {&fluxes.sides.directSide1, &fluxes.sides.directSide2, &fluxes.sides.diffuseSide1,
                       &fluxes.sides.diffuseSide2, &fluxes.direct, &fluxes.diffuse, &fluxes.netShortwave,
                       &fluxes.netLongwave, &fluxes.latentHeat, &fluxes.sensibleHeat, &fluxes.bedHeat}) {
    *part = zeros;
  }
  return fluxes;
}

}  // namespace calvora
