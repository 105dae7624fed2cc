// Placeholder until the set-up lands.
#include "model/setup.h"

namespace calvora {

void runSetup(ModelState&, SetupWorkspace&) {}

}  // namespace calvora
