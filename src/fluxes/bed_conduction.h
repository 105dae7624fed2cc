// Heat conduction between the water and the stream bed.
#pragma once

#include <cstdint>

#include "model/scheme_inputs.h"

namespace calvora {

// Writes bedHeat (one value per node) with the bed temperature of step; perimeter,
// width, conductivity, distance and water temperature per node.
void computeBedHeat(const SchemeInputs& in, const Series& wettedPerimeter, const Series& topWidth,
                    const Series& conductivities, const Series& waterTemperature,
                    const Series& bedTemperature, const Series& distances, int32_t step,
                    Series& bedHeat);

// The bed heat of unsteady node u at unsteady step m, with the conductivity of its fine
// node, the node's water temperature and its hydraulic depth (m).
double bedHeatAtNode(const SchemeInputs& in, const Series& conductivities, const Series& bedTemperature, int32_t m,
                     int32_t u, double waterTemperature, double hydraulicDepth);

}  // namespace calvora
