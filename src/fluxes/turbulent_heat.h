// Latent heat (Penman combination) and sensible heat (three methods).
#pragma once

#include <cstdint>

#include "fluxes/node_fluxes.h"
#include "model/model_state.h"

namespace calvora {

// Write latentHeatFlux and sensibleHeatFlux (one value per node) from the forcing of
// step; the latent heat reads the netShortwave and netLongwave series as they stand.
void computeLatentHeat(ModelState& state, const Series& airTemperature, const Series& relativeHumidity,
                       const Series& waterTemperature, const Series& windSpeed, int32_t step);
void computeSensibleHeat(ModelState& state, const Series& airTemperature,
                         const Series& waterTemperature, const Series& windSpeed,
                         const Series& relativeHumidity, int32_t step);

// Per-node twins at unsteady node u and unsteady step m (the elevation of its fine node),
// with the node's water temperature: the evaporation from the node's net radiation, and
// the sensible heat from the node's latent heat (0, reported, for an unknown method).
Evaporation latentHeatAtNode(const ModelState& state, const Series& airTemperature, const Series& relativeHumidity,
                             const Series& windSpeed, int32_t m, int32_t u, double waterTemperature,
                             double netShortwave, double netLongwave);
double sensibleHeatAtNode(const ModelState& state, const Series& airTemperature, const Series& windSpeed,
                          const Series& relativeHumidity, int32_t m, int32_t u, double waterTemperature,
                          double latentHeat);

}  // namespace calvora
