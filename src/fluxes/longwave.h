// Longwave balance of the water surface: atmospheric, land-cover and emitted parts.
#pragma once

#include <cstdint>

#include "fluxes/node_fluxes.h"
#include "model/model_state.h"

namespace calvora {

// Writes the four longwave series (one value per node) from the forcing of step.
void computeLongwave(ModelState& state, const Series& airTemperature, const Series& relativeHumidity,
                     const Series& cloudCover, const Series& waterTemperature, int32_t step);

// The four longwave parts at one unsteady node at unsteady step m, from the node's water
// temperature (degrees Celsius) and sky fraction; all 0, reported, for an unknown
// shading method.
LongwaveParts longwaveAtNode(const ModelState& state, const Series& airTemperature, const Series& relativeHumidity,
                             const Series& cloudCover, int32_t m, double waterTemperature, double skyFraction);

}  // namespace calvora
