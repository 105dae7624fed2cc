// Longwave balance of the water surface: atmospheric, land-cover and emitted parts.
#pragma once

#include <cstdint>

#include "model/model_state.h"

namespace calvora {

// Writes the four longwave series (one value per node) from the forcing of step.
void computeLongwave(ModelState& state, const Series& airTemperature, const Series& relativeHumidity,
                     const Series& cloudCover, const Series& waterTemperature, int32_t step);

// Sets the four unsteady longwave doubles for unsteady node u at unsteady step m.
void computeLongwaveAtNode(ModelState& state, const Series& airTemperature,
                           const Series& relativeHumidity, const Series& cloudCover, int32_t m,
                           int32_t u);

}  // namespace calvora
