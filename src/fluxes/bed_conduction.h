// Heat conduction between the water and the stream bed.
#pragma once

#include <cstdint>

#include "model/model_state.h"

namespace calvora {

// Writes bedHeatFlux (one value per node) with the bed temperature of step; perimeter
// and width per node.
void computeBedHeat(ModelState& state, const Series& wettedPerimeter, const Series& topWidth,
                    const Series& conductivities, const Series& waterTemperature,
                    const Series& bedTemperature, const Series& distances, int32_t step);

// The bed heat of unsteady node u at unsteady step m, with the conductivity of its fine
// node, the node's water temperature and its hydraulic depth (m).
double bedHeatAtNode(const ModelState& state, const Series& conductivities, const Series& bedTemperature, int32_t m,
                     int32_t u, double waterTemperature, double hydraulicDepth);

}  // namespace calvora
