// The explicit finite-difference scheme on the unsteady grid, coupled to the unsteady
// flow routing (its state owned by the run): reads the set-up from the model state and
// the workspace, gives its messages to the reporter, and returns what it samples.
#pragma once

#include "base/reporter.h"
#include "base/series.h"
#include "model/model_state.h"
#include "model/setup_workspace.h"
#include "schemes/scheme_settings.h"

namespace calvora {

// The total heat flux (W/m2) and the water temperature (degrees Celsius) sampled once a
// minute at every fine node, [node][minute], and once an hour at every unsteady node,
// [unsteady node][hour]: what the four result files show.
struct ExplicitResults {
  Matrix minutelyTotalFlux, minutelyTemperature;
  Matrix hourlyTotalFlux, hourlyTemperature;
};

ExplicitResults runExplicitScheme(const ModelState& state, const SetupWorkspace& setup,
                                  const SchemeSettings& settings, Reporter& reporter);

}  // namespace calvora
