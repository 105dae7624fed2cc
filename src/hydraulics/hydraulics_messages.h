// Warnings of the hydraulics, each printed as one console line and appended to the
// run log as one line.
#pragma once

namespace calvora {

// "The channel is going dry. " (with its trailing blank).
void reportDryChannel();

// The bed slope of a node is zero or negative.
void reportNonPositiveSlope();

}  // namespace calvora
