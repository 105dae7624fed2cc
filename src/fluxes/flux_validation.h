// Pre-run checks of the inputs that only the heat-flux operations rely on: the terrain
// cell of every node (shading method 1), the extinction path length, and the inputs
// that make a sensible-heat formula undefined.
#pragma once

#include <cstdint>

#include "inputs/model_inputs.h"
#include "model/run_settings.h"

namespace calvora {

// The configuration values the checks depend on, read once from the configuration.
struct FluxCheckSettings {
  std::optional<Methodology> methodology;
  ShadingMethod shadingMethod = ShadingMethod::unknown;
  SensibleHeatMethod sensibleHeatMethod = SensibleHeatMethod::unknown;
  int32_t nodeCount = 0;  // truncated toward zero
  int32_t timeStepCount = 0;
  double unsteadyTimeStep = 0.0;  // s, the explicit scheme's step
  double extinctionPathLength = 0.0;
};

FluxCheckSettings fluxCheckSettings(const ConfigFile& config, const RunSettings& run);

// Throws InputError for inputs that would make a flux formula undefined; runs that
// compute no fluxes (a wrong methodology code) are not checked. For the physical scheme
// only the terrain grid is checked here: its heat exchange reads no extinction path
// length and no sensible-heat method.
void validateFluxInputs(const ModelInputs& inputs, const FluxCheckSettings& settings);

}  // namespace calvora
