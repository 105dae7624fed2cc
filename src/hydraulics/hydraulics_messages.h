// Warnings of the hydraulics, each given to the reporter as one line (console and run
// log).
#pragma once

#include "base/reporter.h"

namespace calvora {

// "The channel is going dry. " (with its trailing blank).
void reportDryChannel(Reporter& reporter);

// The bed slope of a node is zero or negative.
void reportNonPositiveSlope(Reporter& reporter);

}  // namespace calvora
