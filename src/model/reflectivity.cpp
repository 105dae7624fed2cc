#include "model/reflectivity.h"

#include <cmath>

namespace calvora {

namespace {

constexpr double kRefractionIndex = 1.333;
constexpr double kHorizonLimit = 1.570796325;

}  // namespace

double surfaceReflectivityAt(double zenith) {
  if (!(zenith < kHorizonLimit)) return 1.0;
  if (zenith == 0.0) {
    // Normal incidence, where both quotients of the Fresnel formula are 0 / 0.
    const double ratio = (kRefractionIndex - 1.0) / (kRefractionIndex + 1.0);
    return ratio * ratio;
  }
  const double refraction = std::asin(std::sin(zenith) / kRefractionIndex);
  const double sinDifference = std::sin(zenith - refraction);
  const double sinSum = std::sin(zenith + refraction);
  const double tanDifference = std::tan(zenith - refraction);
  const double tanSum = std::tan(zenith + refraction);
  return 0.5 * ((sinDifference * sinDifference) / (sinSum * sinSum) +
                (tanDifference * tanDifference) / (tanSum * tanSum));
}

Series surfaceReflectivitySeries(const Series& zenith) {
  // One value per forcing row: the fine schemes read the first timeStepCount, the
  // unsteady time grid the whole time axis.
  Series reflectivity;
  reflectivity.reserve(zenith.size());
  for (double angle : zenith) reflectivity.push_back(surfaceReflectivityAt(angle));
  return reflectivity;
}

}  // namespace calvora
