// The progress line of the time loop that every legacy scheme writes once per step:
// "<step> time step out of <stepCount> completed." on the console and in the run log,
// the console flushed after each line (also when it is a file or a pipe).
#pragma once

#include <cstdint>

#include "base/reporter.h"

namespace calvora {

void reportProgress(Reporter& reporter, int32_t step, int32_t stepCount);

}  // namespace calvora
