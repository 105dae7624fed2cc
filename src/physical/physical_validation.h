// The pre-run checks that only the physical scheme needs, called by the run's common
// checks: what its reach, inflows and hydraulics cannot run on is refused with an
// InputError naming the file, row or node and the value.
#pragma once

#include "inputs/model_inputs.h"

namespace calvora {

void validatePhysicalRun(const ModelInputs& inputs);

}  // namespace calvora
