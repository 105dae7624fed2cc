// Placeholder until the set-up checks land; the subsystem checks run in order.
#include "fluxes/flux_validation.h"
#include "hydraulics/hydraulics_validation.h"
#include "model/run_validation.h"

namespace calvora {

void validateRun(const ModelInputs& inputs) {
  validateFluxInputs(inputs);
  validateHydraulicsInputs(inputs);
}

}  // namespace calvora
