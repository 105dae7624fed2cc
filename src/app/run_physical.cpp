#include "app/run_physical.h"

#include <cstddef>

#include "physical/physical_output.h"
#include "physical/physical_results.h"
#include "physical/physical_scheme.h"

namespace calvora {

bool runPhysical(const ModelInputs& inputs, const PhysicalReach& reach, const SolarPosition& sun,
                 Reporter& reporter) {
  // The memory of its matrices was estimated with the pre-run checks.
  const auto hours = static_cast<std::size_t>(inputs.config.timeStepCount());
  PhysicalMatrixStore store(everyNodeAndHour(static_cast<std::size_t>(reach.nodeCount)), hours);
  const PhysicalRunTotals totals = runPhysicalScheme(reach, inputs, sun, PhysicalSettings{}, store, reporter);
  const bool written = writePhysicalResults(store.results(), inputs.config.outputFolder(), reporter);
  reportHeatBudget(totals.budget, reporter);
  return written;
}

}  // namespace calvora
