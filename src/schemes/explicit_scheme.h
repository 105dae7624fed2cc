// The explicit finite-difference scheme on the unsteady grid, coupled to the
// unsteady flow routing; fills the per-minute and per-hour result matrices.
#pragma once

#include "model/model_state.h"
#include "model/setup_workspace.h"
#include "schemes/scheme_settings.h"

namespace calvora {

void runExplicitScheme(ModelState& state, SetupWorkspace& setup, const SchemeSettings& settings);

}  // namespace calvora
