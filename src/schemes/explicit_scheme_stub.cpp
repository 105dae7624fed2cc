// Placeholder until the explicit scheme lands.
#include "schemes/explicit_scheme.h"

namespace calvora {

void runExplicitScheme(ModelState&, SetupWorkspace&, const SchemeSettings&) {}

}  // namespace calvora
