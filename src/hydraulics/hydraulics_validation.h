// Pre-run checks of the inputs that only the hydraulics and the explicit scheme rely on.
#pragma once

#include <cstdint>
#include <string>

#include "base/reporter.h"
#include "inputs/model_inputs.h"
#include "model/run_settings.h"

namespace calvora {

// Throws InputError for inputs outside the limits of the unsteady routing; only the
// explicit scheme routes flow, other methodologies are not checked. A bed slope that is
// not positive is also reported as the routing would report it, before the refusal.
void validateHydraulicsInputs(const ModelInputs& inputs, std::optional<Methodology> methodology,
                              Reporter& reporter);

// The input lines behind the unsteady routing at unsteady node `node` and unsteady step
// `step`, for a depth the routing could not find: the Morphology.dat lines of the node's
// section and slope, the Inflow.dat lines of the forcing rows around the step and the
// unsteady spacing and time step of the configuration. Starts with a space; empty parts
// are left out.
std::string routingInputLines(const ModelInputs& inputs, int32_t node, int32_t step);

}  // namespace calvora
