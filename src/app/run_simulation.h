// The run driver: length check, pre-run checks, solar position of every forcing
// row, model state, solver, and the result files chosen by the methodology code.
#pragma once

#include "inputs/model_inputs.h"

namespace calvora {

void runSimulation(const ModelInputs& inputs);

}  // namespace calvora
