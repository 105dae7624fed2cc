// Longwave balance of the water surface: atmospheric, land-cover and emitted parts.
#pragma once

#include <cstdint>

#include "base/reporter.h"
#include "fluxes/fine_grid_fluxes.h"
#include "model/model_state.h"

namespace calvora {

// Writes the four series of longwave (one value per node) from the forcing of step and
// the water temperature of every node; zeros and the message for an unknown shading method.
void computeLongwave(const ModelState& state, const Series& airTemperature,
                     const Series& relativeHumidity, const Series& cloudCover,
                     const Series& waterTemperature, int32_t step, LongwaveSeries& longwave,
                     Reporter& reporter);

// Sets the four unsteady longwave doubles for unsteady node u at unsteady step m.
void computeLongwaveAtNode(ModelState& state, const Series& airTemperature,
                           const Series& relativeHumidity, const Series& cloudCover, int32_t m,
                           int32_t u);

}  // namespace calvora
