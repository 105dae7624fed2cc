/*
 * Checks the water surface reflectivity against Fresnel values for a zenith angle in radians,
 * including both ends of the range.
 */
#include "model/reflectivity.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace calvora {
namespace {

TEST(Reflectivity, FresnelValueAtOneRadian) {
  EXPECT_NEAR(std::asin(std::sin(1.0) / 1.333), 0.68318, 5e-6);
  EXPECT_NEAR(surfaceReflectivityAt(1.0), 0.04983, 5e-6);
}

TEST(Reflectivity, SunAtOrBelowTheHorizonReflectsEverything) {
  // The cutoff sits slightly under pi/2, between 1.5707963 and this angle. NaN must also give 1.0,
  // though it fails every ordered comparison.
  EXPECT_EQ(surfaceReflectivityAt(1.570796325), 1.0);
  EXPECT_EQ(surfaceReflectivityAt(2.5), 1.0);
  EXPECT_EQ(surfaceReflectivityAt(std::numeric_limits<double>::quiet_NaN()), 1.0);
  EXPECT_LT(surfaceReflectivityAt(1.5707963), 1.0);
}

TEST(Reflectivity, NormalIncidenceAtZenithZero) {
  const double ratio = (1.333 - 1.0) / (1.333 + 1.0);
  // Fresnel's sine ratio is 0/0 here, so the limit, about 0.0204, is expected exactly.
  EXPECT_EQ(surfaceReflectivityAt(0.0), ratio * ratio);
  // The Fresnel formula tends to the same value as the sun approaches the zenith.
  EXPECT_NEAR(surfaceReflectivityAt(1e-4), ratio * ratio, 1e-9);
}

TEST(Reflectivity, NoonInSummerReflectsAFewHundredths) {
  const double noon = surfaceReflectivityAt(0.4);
  EXPECT_GT(noon, 0.02);
  EXPECT_LT(noon, 0.03);
}

}  // namespace
}  // namespace calvora
