// The pre-run checks that only the physical scheme needs, called by the run's common
// checks: what its reach, inflows and hydraulics cannot run on is refused with an
// InputError naming the file, row or node and the value. The reach they build is the
// one the scheme runs on.
#pragma once

#include "base/reporter.h"
#include "inputs/model_inputs.h"
#include "physical/physical_options.h"
#include "physical/physical_reach.h"
#include "physical/physical_results.h"
#include "physical/point_sources.h"

namespace calvora {

// With shading method 1 the terrain grid is prepared here (its pass is reported through
// the reporter), once the nodes' cells are known to lie in the grid, and the terrain's
// horizons are computed with the reach.
struct CheckedPhysicalRun {
  PhysicalOptions options;
  PhysicalReach reach;
  SourcesOnReach sources;
  OutputSelection selection;
};
CheckedPhysicalRun validatePhysicalRun(const ModelInputs& inputs, Reporter& reporter);

}  // namespace calvora
