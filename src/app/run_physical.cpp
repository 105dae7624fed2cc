#include "app/run_physical.h"

#include <string>

#include "physical/physical_output.h"
#include "physical/physical_scheme.h"

namespace calvora {

bool runPhysical(const ModelInputs& inputs, const SolarPosition& sun, Reporter& reporter,
                 const PhysicalParameters& parameters) {
  if (const std::string changed = changedParametersText(parameters); !changed.empty()) {
    reporter.line("Parameters applied on top of the inputs: " + changed + ".");
  }
  // The memory of its matrices was estimated with the pre-run checks.
  PhysicalResults results = runPhysicalScheme(inputs, sun, PhysicalSettings{}, reporter, parameters);
  const bool written = writePhysicalResults(results, inputs.config.outputFolder(), reporter);
  reportHeatBudget(results.budget, reporter);
  return written;
}

}  // namespace calvora
