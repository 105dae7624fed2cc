// Latent heat (Penman combination) and sensible heat (three methods).
#pragma once

#include <cstdint>

#include "base/reporter.h"
#include "model/model_state.h"

namespace calvora {

// Write the latent and the sensible heat (one value per node) from the forcing of step
// and the water temperature of every node. The latent heat reads the net shortwave and
// net longwave as the caller holds them; the sensible heat the latent heat (Bowen ratio
// on the latent heat), and gives zeros and the message for an unknown method.
void computeLatentHeat(const ModelState& state, const Series& airTemperature,
                       const Series& relativeHumidity, const Series& waterTemperature,
                       const Series& windSpeed, int32_t step, const Series& netShortwave,
                       const Series& netLongwave, Series& latentHeat);
void computeSensibleHeat(const ModelState& state, const Series& airTemperature,
                         const Series& waterTemperature, const Series& windSpeed,
                         const Series& relativeHumidity, int32_t step, const Series& latentHeat,
                         Series& sensible, Reporter& reporter);

// Sets evaporationRate and unsteadyLatentHeat; returns the radiation term.
double computeLatentHeatAtNode(ModelState& state, const Series& airTemperature,
                               const Series& relativeHumidity, const Series& windSpeed, int32_t m,
                               int32_t u);
void computeSensibleHeatAtNode(ModelState& state, const Series& airTemperature, const Series& windSpeed,
                               const Series& relativeHumidity, int32_t m, int32_t u);

}  // namespace calvora
