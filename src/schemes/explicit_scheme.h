// The explicit finite-difference scheme on the unsteady grid, coupled to the unsteady
// flow routing (its flow state owned by the run): reads the set-up's values, the unsteady
// grid among them, gives its messages to the reporter, and returns what it samples.
#pragma once

#include "base/reporter.h"
#include "base/series.h"
#include "model/scheme_inputs.h"
#include "schemes/scheme_settings.h"

namespace calvora {

// The total heat flux (W/m2) and the water temperature (degrees Celsius) sampled once a
// minute at every fine node, [node][minute], and once an hour at every unsteady node,
// [unsteady node][hour]: what the four result files show.
struct ExplicitResults {
  Matrix minutelyTotalFlux, minutelyTemperature;
  Matrix hourlyTotalFlux, hourlyTemperature;
};

// Needs in.unsteady: the set-up builds the unsteady grid for the explicit scheme only.
ExplicitResults runExplicitScheme(const SchemeInputs& in,
                                  const SchemeSettings& settings, Reporter& reporter);

}  // namespace calvora
