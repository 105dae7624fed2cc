#include "app/run_physical.h"

#include "physical/physical_output.h"
#include "physical/physical_scheme.h"

namespace calvora {

void runPhysical(const ModelInputs& inputs, const SolarPosition& sun, Reporter& reporter) {
  PhysicalResults results = runPhysicalScheme(inputs, sun, PhysicalSettings{}, reporter);
  writePhysicalResults(results, inputs.config.outputFolder());
  reportHeatBudget(results.budget, reporter);
}

}  // namespace calvora
