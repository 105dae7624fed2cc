/*
 * Pins how numeric configuration codes become enum values. An unusable methodology gives an empty
 * result, whereas the other two parsers return an unknown member.
 */
#include "model/run_settings.h"

#include <gtest/gtest.h>

namespace calvora {
namespace {

TEST(ParseMethodology, TruncatesTheCodeAndKnowsOneToFour) {
  EXPECT_EQ(parseMethodology(1.0), Methodology::crankNicolson);
  EXPECT_EQ(parseMethodology(2.9), Methodology::explicitUnsteady);
  EXPECT_EQ(parseMethodology(3.0), Methodology::rungeKutta);
  EXPECT_EQ(parseMethodology(4.5), Methodology::physical);
  // Truncation turns 0.9 into 0, which is no valid code. The value 1e20 exceeds the int range,
  // where a plain conversion would be undefined, yet it must still come back empty.
  for (double code : {0.0, 0.9, 5.0, -4.0, -1.0, 1e20}) EXPECT_FALSE(parseMethodology(code)) << code;
}

TEST(ParseShadingMethod, KnowsOneAndTwo) {
  EXPECT_EQ(parseShadingMethod(1), ShadingMethod::heightsAndSkyView);
  EXPECT_EQ(parseShadingMethod(2), ShadingMethod::fixedPercentages);
  for (int code : {0, 3, -1}) EXPECT_EQ(parseShadingMethod(code), ShadingMethod::unknown) << code;
}

TEST(ParseSensibleHeatMethod, KnowsOneToThree) {
  EXPECT_EQ(parseSensibleHeatMethod(1), SensibleHeatMethod::windProfile);
  EXPECT_EQ(parseSensibleHeatMethod(2), SensibleHeatMethod::bowenRatioOfLatent);
  EXPECT_EQ(parseSensibleHeatMethod(3), SensibleHeatMethod::bowenRatioOfWindFunction);
  for (int code : {0, 4, -2}) EXPECT_EQ(parseSensibleHeatMethod(code), SensibleHeatMethod::unknown) << code;
}

}  // namespace
}  // namespace calvora
