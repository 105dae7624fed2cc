// Placeholder until the reflectivity lands.
#include "fluxes/reflectivity.h"

namespace calvora {

void computeSurfaceReflectivity(ModelState&) {}
double surfaceReflectivityAt(double) { return 1.0; }

}  // namespace calvora
