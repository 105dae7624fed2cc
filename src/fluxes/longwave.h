// Longwave balance of the water surface: atmospheric, land-cover and emitted parts.
#pragma once

#include <cstdint>

#include "base/reporter.h"
#include "fluxes/fine_grid_fluxes.h"
#include "fluxes/node_fluxes.h"
#include "model/scheme_inputs.h"

namespace calvora {

// Writes the net longwave of every node (one value per node) from the forcing of step
// and the water temperature of the node; zeros and the message for an unknown shading
// method.
void computeLongwave(const SchemeInputs& in, const Series& airTemperature,
                     const Series& relativeHumidity, const Series& cloudCover,
                     const Series& waterTemperature, int32_t step, Series& netLongwave,
                     Reporter& reporter);

// The four longwave parts at one unsteady node at unsteady step m, from the node's water
// temperature (degrees Celsius) and sky fraction; all 0, reported, for an unknown
// shading method.
LongwaveParts longwaveAtNode(const SchemeInputs& in, const Series& airTemperature, const Series& relativeHumidity,
                             const Series& cloudCover, int32_t m, double waterTemperature, double skyFraction,
                             Reporter& reporter);

}  // namespace calvora
