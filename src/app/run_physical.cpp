#include "app/run_physical.h"

#include <cstddef>
#include <string>

#include "physical/physical_output.h"
#include "physical/physical_results.h"
#include "physical/physical_scheme.h"

namespace calvora {

bool runPhysical(const ModelInputs& inputs, const PhysicalReach& reach, const SolarPosition& sun,
                 Reporter& reporter, const PhysicalParameters& parameters) {
  if (const std::string changed = changedParametersText(parameters); !changed.empty()) {
    reporter.line("Parameters applied on top of the inputs: " + changed + ".");
  }
  // The memory of its matrices was estimated with the pre-run checks.
  const auto hours = static_cast<std::size_t>(inputs.config.timeStepCount());
  PhysicalMatrixStore store(everyNodeAndHour(static_cast<std::size_t>(reach.nodeCount)), hours);
  const PhysicalRunTotals totals = runPhysicalScheme(reach, inputs, sun, PhysicalSettings{}, store, reporter, parameters);
  const bool written = writePhysicalResults(store.results(), inputs.config.outputFolder(), reporter);
  reportHeatBudget(totals.budget, reporter);
  return written;
}

}  // namespace calvora
