// Pre-run checks of the inputs that only the heat-flux operations rely on.
#pragma once

#include "inputs/model_inputs.h"

namespace calvora {

// Throws InputError for inputs that would make a flux formula undefined.
void validateFluxInputs(const ModelInputs& inputs);

}  // namespace calvora
