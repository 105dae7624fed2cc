// The solver's set-up: grids, reach data at the nodes, forcing series in time, bed
// sediment, channel geometry, volumes and flows, in their fixed order with their
// console and log lines.
#pragma once

#include "model/model_state.h"
#include "model/setup_workspace.h"

namespace calvora {

// Runs every set-up stage on the state; fills the workspace.
void runSetup(ModelState& state, SetupWorkspace& setup);

}  // namespace calvora
