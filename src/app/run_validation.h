// Checks, before the solver starts, that a run's inputs are fit for it. Each check
// that fails throws InputError naming the file, the data row and the value, so a
// refused run writes no partial results.
#pragma once

#include <optional>

#include "base/reporter.h"
#include "inputs/model_inputs.h"
#include "model/run_settings.h"
#include "physical/physical_validation.h"

namespace calvora {

// What the checks built that the run goes on with: the physical scheme's settings and
// reach (methodology 4 only).
struct CheckedRun {
  std::optional<CheckedPhysicalRun> physical;
};

// Called by the run driver after the length check, before the solar position loop; the
// warnings a check gives before its refusal go to the reporter.
CheckedRun validateRun(const ModelInputs& inputs, const RunSettings& settings, Reporter& reporter);

}  // namespace calvora
