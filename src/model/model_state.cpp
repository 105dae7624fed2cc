/*
 * Binds the caller's inputs and solar position by reference, so both must outlive the state.
 */
#include "model/model_state.h"

namespace calvora {

ModelState::ModelState(const ModelInputs& inputsIn, const SolarPosition& solarPositionIn)
    : config(inputsIn.config),
      inputs(inputsIn),
      solarPosition(solarPositionIn),
      terrain(inputsIn.dem),
      dem(inputsIn.dem) {}

}  // namespace calvora
