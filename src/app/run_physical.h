// A run of the physical scheme (methodology 4) on checked inputs and the reach their
// check built: the scheme, its ten result files in the configuration's output folder,
// then the heat budget lines.
#pragma once

#include "base/reporter.h"
#include "inputs/model_inputs.h"
#include "physical/physical_parameters.h"
#include "physical/physical_validation.h"
#include "sun/solar_position.h"

namespace calvora {

// The parameters are applied on top of the inputs; those that differ from the defaults
// are named in one line before the scheme starts. True when every result file was written.
bool runPhysical(const ModelInputs& inputs, const CheckedPhysicalRun& checked, const SolarPosition& sun,
                 Reporter& reporter, const PhysicalParameters& parameters);

}  // namespace calvora
