// Checks, before the solver starts, that a run's inputs are fit for it. Each check
// that fails throws InputError naming the file, the data row and the value, so a
// refused run writes no partial results.
#pragma once

#include "inputs/model_inputs.h"
#include "model/run_settings.h"

namespace calvora {

// Called by the run driver after the length check, before the solar position loop.
void validateRun(const ModelInputs& inputs, const RunSettings& settings);

}  // namespace calvora
