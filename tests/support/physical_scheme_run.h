// The physical scheme run from the library as the program runs it: the reach built by
// the pre-run check, every column kept in matrices of every node and hour.
#pragma once

#include <cstddef>
#include <utility>

#include "base/reporter.h"
#include "inputs/model_inputs.h"
#include "physical/physical_results.h"
#include "physical/physical_scheme.h"
#include "physical/physical_validation.h"
#include "sun/solar_position.h"

namespace calvora::testing {

struct SchemeRun {
  PhysicalResults results;
  PhysicalRunTotals totals;
};

// checks receives the pre-run check's messages, reporter the scheme's.
inline SchemeRun runSchemeOn(const ModelInputs& inputs, const SolarPosition& sun, const PhysicalSettings& settings,
                             Reporter& checks, Reporter& reporter) {
  const CheckedPhysicalRun checked = validatePhysicalRun(inputs, checks);
  const calvora::PhysicalReach& reach = checked.reach;
  PhysicalMatrixStore store(everyNodeAndHour(static_cast<std::size_t>(reach.nodeCount)),
                            static_cast<std::size_t>(inputs.config.timeStepCount()));
  SchemeRun run;
  run.totals = runPhysicalScheme(reach, checked.sources, inputs, sun, settings, store, reporter);
  run.results = std::move(store.results());
  return run;
}

}  // namespace calvora::testing
