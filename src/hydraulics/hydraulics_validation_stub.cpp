// Placeholder until the hydraulics checks land.
#include "hydraulics/hydraulics_validation.h"

namespace calvora {

void validateHydraulicsInputs(const ModelInputs&) {}

}  // namespace calvora
