#include "physical/channel_sky_view.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/bank_obstacles.h"

namespace calvora {
namespace {

using testing::trees;
using testing::wall;

// A long straight channel between two walls seen from mid-channel: each hides the sky up
// to theta = atan(h / (d + W / 2)), and V = (cos theta1 + cos theta2) / 2.
TEST(ChannelSkyView, ViewFactorOfTheBanksSeenFromMidChannel) {
  const double width = 8.0;
  const double theta = std::atan(3.0 / (1.0 + 4.0));
  struct Case {
    const char* what;
    BankObstacles first, second;
    double view;
  };
  const Case cases[] = {
      {"no banks", BankObstacles{}, BankObstacles{}, 1.0},
      {"symmetric banks", wall(3, 1), wall(3, 1), std::cos(theta)},
      {"one bank", wall(3, 1), BankObstacles{}, (std::cos(theta) + 1.0) / 2.0},
      {"a building behind a low bank", [] { BankObstacles o = wall(1, 0); o.buildingHeight = 2; o.buildingDistance = 1; return o; }(),
       BankObstacles{}, (std::cos(theta) + 1.0) / 2.0},
  };
  for (const Case& c : cases) {
    const ChannelSkyView v = channelSkyView(c.first, 0.8, c.second, 0.8, width);
    EXPECT_NEAR(v.view, c.view, 1e-12) << c.what;
    EXPECT_NEAR(v.diffuseShare, c.view, 1e-12) << c.what;  // opaque obstacles pass no light
  }
}

// Trees on both banks hide 1 - V of the sky and pass 1 - density of its light:
// diffuse share V + (1 - V) (1 - density).
TEST(ChannelSkyView, VegetationPassesTheLightOfTheSkyItHides) {
  const double width = 7.6, theta = std::atan(15.0 / (1.0 + 3.8)), view = std::cos(theta);
  for (double density : {0.0, 0.5, 0.8, 1.0}) {
    const ChannelSkyView v = channelSkyView(trees(15, 1), density, trees(15, 1), density, width);
    EXPECT_NEAR(v.view, view, 1e-12) << density;
    EXPECT_NEAR(v.diffuseShare, view + (1.0 - view) * (1.0 - density), 1e-12) << density;
  }
}

}  // namespace
}  // namespace calvora
