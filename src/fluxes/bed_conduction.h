// Heat conduction between the water and the stream bed.
#pragma once

#include <cstdint>

#include "model/model_state.h"

namespace calvora {

void computeBedHeat(ModelState& state, const Matrix& wettedPerimeter, const Matrix& topWidth,
                    const Series& conductivities, const Series& waterTemperature,
                    const Series& bedTemperature, const Series& distances, int32_t step);

void computeBedHeatAtNode(ModelState& state, const Series& conductivities,
                          const Series& bedTemperature, const Series& hydraulicDepths, int32_t m,
                          int32_t u);

}  // namespace calvora
