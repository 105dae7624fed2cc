// Placeholder until the pre-run checks land.
#include "model/run_validation.h"

namespace calvora {

void validateRun(const ModelInputs&) {}

}  // namespace calvora
