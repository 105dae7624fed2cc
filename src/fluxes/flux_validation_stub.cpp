// Placeholder until the flux checks land.
#include "fluxes/flux_validation.h"

namespace calvora {

void validateFluxInputs(const ModelInputs&) {}

}  // namespace calvora
