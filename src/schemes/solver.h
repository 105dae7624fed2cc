// The solver operation: the set-up, the method choice and one of the three schemes.
#pragma once

#include "model/model_state.h"

namespace calvora {

// Fills the result matrices of the model state for the configured methodology.
void runSolver(ModelState& state);

}  // namespace calvora
