// The length check of the run driver: Weather.dat and SolarRadiation.dat must give
// rows for the same hours (SolarRadiation.dat's record holds one row more, its first
// row stored twice). When they do not, the run stops with the legacy line and an
// explanation of what was found.
#pragma once

#include "base/reporter.h"
#include "inputs/model_inputs.h"

namespace calvora {

bool forcingLengthsAgree(const ModelInputs& inputs);

// The stop's messages: the legacy line in the log only, then one line on both giving the
// rows each file gave for the configured dates, the rule, and which file is missing or
// gave no row for the dates.
void reportLengthCheckStop(const ModelInputs& inputs, Reporter& reporter);

}  // namespace calvora
