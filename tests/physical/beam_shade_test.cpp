#include "physical/beam_shade.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "support/bank_obstacles.h"

namespace calvora {
namespace {

constexpr double kDegree = std::numbers::pi / 180.0;
constexpr double kEast = 90.0 * kDegree;  // a channel flowing east

using testing::trees;
using testing::wall;

// Geometry by hand: a top h above the water at d from its edge, the sun at altitude alpha
// and at angle phi to the channel line, throws its shadow h |sin phi| / tan alpha - d
// across the water; the shade is that over the width W, within 0 and 1.
TEST(BeamShade, ShadowOfTheSunwardObstaclesAcrossTheWater) {
  struct Case {
    const char* what;
    BankObstacles obstacles;
    double density, altitudeDegrees, angleToChannelDegrees, width, shade;
  };
  const Case cases[] = {
      {"wall, sun perpendicular at 30 degrees", wall(5, 1), 0.8, 30, 90, 8, (5 / std::tan(30 * kDegree) - 1) / 8},
      {"wall, sun perpendicular at 60 degrees", wall(5, 1), 0.8, 60, 90, 8, (5 / std::tan(60 * kDegree) - 1) / 8},
      {"wall, sun 30 degrees off the channel line", wall(5, 1), 0.8, 30, 30,  8,
       (5 * 0.5 / std::tan(30 * kDegree) - 1) / 8},
      {"wall, sun along the channel line", wall(5, 1), 0.8, 20, 0, 8, 0},
      {"wall, sun along the line, upstream", wall(5, 1), 0.8, 20, 180, 8, 0},
      {"wall too low to reach the water", wall(1, 3), 0.8, 30, 90, 8, 0},
      {"wall shading beyond the far edge", wall(10, 0), 0.8, 20, 90, 8, 1},
      {"trees of density 0 pass everything", trees(15, 1), 0.0, 40, 90, 7.6, 0},
      {"trees of density 1 pass nothing in their shadow", trees(15, 1), 1.0, 60, 90, 7.6,
       (15 / std::tan(60 * kDegree) - 1) / 7.6},
      {"trees of density 0.8 keep 0.8 of their shadow's beam", trees(15, 1), 0.8, 60, 90, 7.6,
       0.8 * (15 / std::tan(60 * kDegree) - 1) / 7.6},
      {"sun below the horizon", wall(5, 1), 0.8, -5, 90, 8, 1},
  };
  for (const Case& c : cases) {
    const ShadeSun sun{c.altitudeDegrees * kDegree, kEast + c.angleToChannelDegrees * kDegree, 0.0};
    EXPECT_NEAR(beamShade(c.obstacles, c.density, kEast, c.width, sun), c.shade, 0.01 * c.shade + 1e-12) << c.what;
  }
}

// Trees 1 m from the water standing 3 m higher than the bank's top, the bank 2 m high at
// 0.5 m: the bank's opaque strip and the canopy's beyond it do not add where they overlap.
TEST(BeamShade, OverlappingStripsCountOnce) {
  BankObstacles o;
  o.bankHeight = 2.0;
  o.bankDistance = 0.5;
  o.vegetationHeight = 3.0;
  o.vegetationDistance = 1.0;
  const double alpha = 45 * kDegree, width = 10.0;
  const ShadeSun sun{alpha, kEast + 90 * kDegree, 0.0};
  const double opaque = (2.0 - 0.5) / width, canopy = (5.0 - 1.0) / width;
  EXPECT_NEAR(beamShade(o, 0.5, kEast, width, sun), opaque + 0.5 * (canopy - opaque), 1e-12);
}

// The terrain keeps the whole beam while the sun stands below its horizon.
TEST(BeamShade, TerrainAboveTheSunShadesTheWholeWidth) {
  const ShadeSun low{10 * kDegree, kEast + 90 * kDegree, 12 * kDegree};
  const ShadeSun high{14 * kDegree, kEast + 90 * kDegree, 12 * kDegree};
  EXPECT_EQ(beamShade(BankObstacles{}, 0.8, kEast, 8.0, low), 1.0);
  EXPECT_EQ(beamShade(BankObstacles{}, 0.8, kEast, 8.0, high), 0.0);
}

// The first bank is the right bank looking downstream: it faces the sun when the sun
// stands to the right of the direction of flow.
TEST(BeamShade, TheSunwardBankIsTheRightOneWhenTheSunStandsToTheRight) {
  EXPECT_TRUE(firstBankFacesSun(90 * kDegree, 0.0));      // flowing north, sun in the east
  EXPECT_FALSE(firstBankFacesSun(270 * kDegree, 0.0));    // flowing north, sun in the west
  EXPECT_TRUE(firstBankFacesSun(180 * kDegree, kEast));   // flowing east, sun in the south
  EXPECT_FALSE(firstBankFacesSun(0.0, kEast));            // flowing east, sun in the north
}

}  // namespace
}  // namespace calvora
