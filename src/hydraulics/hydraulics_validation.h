// Pre-run checks of the inputs that only the hydraulics and the explicit scheme rely on.
#pragma once

#include "inputs/model_inputs.h"

namespace calvora {

// Throws InputError for inputs outside the limits of the unsteady routing.
void validateHydraulicsInputs(const ModelInputs& inputs);

}  // namespace calvora
