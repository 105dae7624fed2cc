// TEMPORARY BRIDGE, to be removed with ModelState and SetupWorkspace: moves the values
// of runSetup into the fields the flux operations, the hydraulics and the schemes still
// read. /work/notes/setup-values-fieldmap.md lists which value fills which field.
#pragma once

#include "model/model_setup.h"
#include "model/model_state.h"
#include "model/run_settings.h"
#include "model/setup_workspace.h"

namespace calvora {

// Fills the set-up's fields of state and workspace; also the workspace's methodology and
// state.extinctionPathLength (a configuration value) as the set-up wrote them before.
void moveIntoModelState(ModelSetup&& setup, const RunSettings& settings, ModelState& state,
                        SetupWorkspace& workspace);

}  // namespace calvora
