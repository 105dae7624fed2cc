// Pre-run checks of the inputs that only the heat-flux operations rely on: the terrain
// cell of every node (shading method 1), the extinction path length, and the inputs
// that make a sensible-heat formula undefined.
#pragma once

#include <cstdint>

#include "inputs/model_inputs.h"

namespace calvora {

// Throws InputError for inputs that would make a flux formula undefined.
void validateFluxInputs(const ModelInputs& inputs);

// The configuration values the checks depend on, read once from the configuration.
struct FluxCheckSettings {
  int32_t methodology = 0;  // methodologyCode truncated toward zero
  int32_t shadingMethod = 0;
  int32_t sensibleHeatMethod = 0;
  int32_t nodeCount = 0;  // truncated toward zero
  int32_t timeStepCount = 0;
  double unsteadyTimeStep = 0.0;  // s, the explicit scheme's step
  double extinctionPathLength = 0.0;
};

FluxCheckSettings fluxCheckSettings(const ConfigFile& config);

// The checks of validateFluxInputs with the configuration values given; runs that
// compute no fluxes (methodology other than 1, 2, 3) are not checked.
void validateFluxInputs(const ModelInputs& inputs, const FluxCheckSettings& settings);

}  // namespace calvora
