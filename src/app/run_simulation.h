// The run driver: length check, pre-run checks, solar position of every forcing
// row, terrain grid, solver, and the result files chosen by the methodology code.
// Returns how the run ended; a refused run throws InputError instead. The driver's and the
// physical scheme's messages go to reporter.
#pragma once

#include "base/reporter.h"
#include "inputs/model_inputs.h"
#include "physical/physical_parameters.h"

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

}  // namespace calvora
