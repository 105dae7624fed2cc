// Pre-run checks of the inputs that only the hydraulics and the explicit scheme rely on.
#pragma once

#include "inputs/model_inputs.h"
#include "model/run_settings.h"

namespace calvora {

// Throws InputError for inputs outside the limits of the unsteady routing; only the
// explicit scheme routes flow, other methodologies are not checked.
void validateHydraulicsInputs(const ModelInputs& inputs, std::optional<Methodology> methodology);

}  // namespace calvora
