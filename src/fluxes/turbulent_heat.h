// Latent heat (Penman combination) and sensible heat (three methods).
#pragma once

#include <cstdint>

#include "model/model_state.h"

namespace calvora {

// Write latentHeatFlux and sensibleHeatFlux (one value per node) from the forcing of
// step; the latent heat reads the netShortwave and netLongwave series as they stand.
void computeLatentHeat(ModelState& state, const Series& airTemperature, const Series& relativeHumidity,
                       const Series& waterTemperature, const Series& windSpeed, int32_t step);
void computeSensibleHeat(ModelState& state, const Series& airTemperature,
                         const Series& waterTemperature, const Series& windSpeed,
                         const Series& relativeHumidity, int32_t step);

// Sets evaporationRate and unsteadyLatentHeat; returns the radiation term.
double computeLatentHeatAtNode(ModelState& state, const Series& airTemperature,
                               const Series& relativeHumidity, const Series& windSpeed, int32_t m,
                               int32_t u);
void computeSensibleHeatAtNode(ModelState& state, const Series& airTemperature, const Series& windSpeed,
                               const Series& relativeHumidity, int32_t m, int32_t u);

}  // namespace calvora
