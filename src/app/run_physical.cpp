#include "app/run_physical.h"

#include <string>

#include "model/memory_estimate.h"
#include "model/truncation.h"
#include "physical/physical_output.h"
#include "physical/physical_scheme.h"

namespace calvora {

bool runPhysical(const ModelInputs& inputs, const SolarPosition& sun, Reporter& reporter) {
  const ConfigFile& config = inputs.config;
  const double nodes = truncateToInt32(config.nodeCount()), hours = config.timeStepCount();
  // Ten result matrices and seven series of hydraulics per forcing row, nodes x hours doubles each.
  requireMemory(static_cast<uint64_t>(17.0 * nodes * hours * sizeof(double)),
                "The matrices of this physical run (" + std::to_string(truncateToInt32(nodes)) + " nodes, " +
                    std::to_string(config.timeStepCount()) + " hours)");
  PhysicalResults results = runPhysicalScheme(inputs, sun, PhysicalSettings{}, reporter);
  const bool written = writePhysicalResults(results, inputs.config.outputFolder());
  reportHeatBudget(results.budget, reporter);
  return written;
}

}  // namespace calvora
