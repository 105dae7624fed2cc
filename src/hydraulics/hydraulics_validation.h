// Pre-run checks of the inputs that only the hydraulics and the explicit scheme rely on.
#pragma once

#include "base/reporter.h"
#include "inputs/model_inputs.h"
#include "model/run_settings.h"

namespace calvora {

// Throws InputError for inputs outside the limits of the unsteady routing; only the
// explicit scheme routes flow, other methodologies are not checked. A bed slope that is
// not positive is also reported as the routing would report it, before the refusal.
void validateHydraulicsInputs(const ModelInputs& inputs, std::optional<Methodology> methodology,
                              Reporter& reporter);

}  // namespace calvora
