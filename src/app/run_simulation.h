// The run driver: length check, pre-run checks, solar position of every forcing
// row, terrain grid, solver, and the result files chosen by the methodology code.
// Returns how the run ended; a refused run throws InputError instead. The driver's and the
// physical scheme's messages go to reporter.
#pragma once

#include <optional>

#include "base/reporter.h"
#include "inputs/model_inputs.h"
#include "physical/physical_parameters.h"
#include "model/run_settings.h"

namespace calvora {

enum class RunEnding {
  completed,             // every result file was written
  lengthCheckStop,       // Weather.dat and SolarRadiation.dat lengths do not match
  wrongMethodology,      // no scheme has the methodology code: nothing was written
  resultFileNotWritten,  // the run completed but a result file could not be written
};

// The parameters apply to a methodology-4 run; given to another methodology (any that
// differs from the defaults), the run is refused.
RunEnding runSimulation(const ModelInputs& inputs, Reporter& reporter, const PhysicalParameters& parameters = {});

// The exit status of a completed run: 1 for codes 1-3 (the earlier tool's, which its
// scripts expect), 0 for the physical scheme, so that "calvora ... && calvora-report ..."
// chains.
int completedRunStatus(std::optional<Methodology> methodology);

}  // namespace calvora
