// Placeholder until the solar position lands: the sun stays below the horizon.
#include "sun/solar_position.h"

#include <cmath>

namespace calvora {

SolarPosition::SolarPosition(const ModelInputs& inputsIn) : inputs(inputsIn), config(inputsIn.config) {}

void computeSolarPosition(SolarPosition& sun, int32_t) {
  sun.azimuthSeries.push_back(0.0);
  sun.altitudeSeries.push_back(0.0);
  sun.zenithSeries.push_back(M_PI);
}

}  // namespace calvora
