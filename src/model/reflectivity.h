// Reflectivity of the water surface per fine step, from the solar zenith angle.
#pragma once

#include "base/series.h"

namespace calvora {

// surfaceReflectivityAt of every zenith angle (one per solar position row).
Series surfaceReflectivitySeries(const Series& zenith);

// Fresnel reflectivity of unpolarised light at zenith angle zenith (radians).
double surfaceReflectivityAt(double zenith);

}  // namespace calvora
