// Latent heat (Penman combination) and sensible heat (three methods).
#pragma once

#include <cstdint>

#include "base/reporter.h"
#include "fluxes/node_fluxes.h"
#include "model/scheme_inputs.h"

namespace calvora {

// Write the latent and the sensible heat (one value per node) from the forcing of step
// and the water temperature of every node. The latent heat reads the net shortwave and
// net longwave as the caller holds them; the sensible heat the latent heat (Bowen ratio
// on the latent heat), and gives zeros and the message for an unknown method.
void computeLatentHeat(const SchemeInputs& in, const Series& airTemperature,
                       const Series& relativeHumidity, const Series& waterTemperature,
                       const Series& windSpeed, int32_t step, const Series& netShortwave,
                       const Series& netLongwave, Series& latentHeat);
void computeSensibleHeat(const SchemeInputs& in, const Series& airTemperature,
                         const Series& waterTemperature, const Series& windSpeed,
                         const Series& relativeHumidity, int32_t step, const Series& latentHeat,
                         Series& sensible, Reporter& reporter);

// Per-node twins at unsteady node u and unsteady step m (the elevation of its fine node),
// with the node's water temperature: the evaporation from the node's net radiation, and
// the sensible heat from the node's latent heat (0, reported, for an unknown method).
Evaporation latentHeatAtNode(const SchemeInputs& in, const Series& airTemperature, const Series& relativeHumidity,
                             const Series& windSpeed, int32_t m, int32_t u, double waterTemperature,
                             double netShortwave, double netLongwave);
double sensibleHeatAtNode(const SchemeInputs& in, const Series& airTemperature, const Series& windSpeed,
                          const Series& relativeHumidity, int32_t m, int32_t u, double waterTemperature,
                          double latentHeat, Reporter& reporter);

}  // namespace calvora
