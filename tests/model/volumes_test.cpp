#include "model/volumes.h"

#include <gtest/gtest.h>

#include <cmath>

#include "model/grids.h"
#include "setup_fixture.h"

namespace calvora {
namespace {

using testing::ConfigValues;
using testing::RunState;
using testing::smallReach;

// Five nodes, two steps, a bank angle of atan(1) and the given node discharges.
struct GeometryRun {
  GeometryRun(const std::string& methodology, Series discharge) : run(smallReach(withMethod(methodology))) {
    ModelState& state = *run.state;
    state.nodeCount = 5;
    state.timeStepCount = 2;
    state.referenceDepth = Series(5, 1.0);
    state.bottomWidth = Series(5, 2.0);
    run.setup.nodeCoordinates = countingSeries(5);
    run.setup.referenceDischarge = Series(5, 1.5);
    run.setup.nodeDischarge = std::move(discharge);
    computeChannelGeometry(state, run.setup);
    computeVolumesAndFlows(state, run.setup);
  }
  static ConfigValues withMethod(const std::string& methodology) {
    ConfigValues values;
    values.methodology = methodology;
    values.roughness = "0.04";
    return values;
  }
  RunState run;
};

TEST(ChannelGeometry, DepthAtTheReferenceDischargeIsTheReferenceDepth) {
  GeometryRun geometry("1", Series(5, 1.5));
  const ModelState& state = *geometry.run.state;
  EXPECT_EQ(geometry.run.setup.channelSideAngle[0], static_cast<float>(std::atan(1.0)));
  EXPECT_EQ(geometry.run.setup.methodology, Methodology::crankNicolson);
  ASSERT_EQ(state.flowDepth.size(), 5u);
  for (std::size_t n = 0; n < 5; ++n) {
    EXPECT_NEAR(state.flowDepth[n], 1.0, 1e-6);
    const double tangent = std::tan(geometry.run.setup.channelSideAngle[n]);
    const double cosine = std::cos(geometry.run.setup.channelSideAngle[n]);
    const double depth = state.flowDepth[n];
    EXPECT_EQ(state.topWidth[n], 2 * tangent * depth);
    EXPECT_EQ(state.flowArea[n], (depth * 0.5) * state.topWidth[n]);
    EXPECT_EQ(state.wettedPerimeter[n], 2 * (depth / cosine));
  }
}

TEST(ChannelGeometry, DoublingTheDischargeRaisesTheDepthByTwoToThreeEighths) {
  GeometryRun single("3", Series(5, 1.0));
  GeometryRun twice("3", Series(5, 2.0));
  EXPECT_NEAR(twice.run.state->flowDepth[2] / single.run.state->flowDepth[2], std::pow(2.0, 0.375),
              1e-12);
  EXPECT_NEAR(std::pow(2.0, 0.375), 1.2968, 1e-4);
}

TEST(ChannelGeometry, RoughnessByMethodologyCode) {
  EXPECT_EQ(GeometryRun("2.9", Series(5, 1.0)).run.setup.roughnessCoefficient, Series(5, 0.04));
  GeometryRun other("4", Series(5, 1.0));
  EXPECT_EQ(other.run.setup.roughnessCoefficient, Series(5, 0.0));
  EXPECT_EQ(other.run.state->flowDepth[0], 0.0);
}

TEST(NodeFlows, UniformDischargeHasNoGroundwaterInflow) {
  GeometryRun geometry("1", Series(5, 1.5));
  const SetupWorkspace& setup = geometry.run.setup;
  ASSERT_EQ(setup.faceDischarge.size(), 6u);
  EXPECT_EQ(setup.groundwaterInflow, Series(5, 0.0));
  for (std::size_t n = 0; n < 5; ++n) {
    EXPECT_EQ(setup.nodeVolume[n], geometry.run.state->flowArea[n]);  // every node is 1.0 long
  }
}

TEST(NodeFlows, LinearGrowthEntersEveryNodeIncludingTheEnds) {
  GeometryRun geometry("1", {1.0, 1.01, 1.02, 1.03, 1.04});
  const SetupWorkspace& setup = geometry.run.setup;
  EXPECT_NEAR(setup.faceDischarge[0], 0.995, 1e-12);
  EXPECT_NEAR(setup.faceDischarge[5], 1.045, 1e-12);
  for (std::size_t n = 0; n < 5; ++n) {
    EXPECT_NEAR(setup.groundwaterInflow[n], 0.01, 1e-12) << n;
    EXPECT_EQ(setup.groundwaterInflowPerStep[n], setup.groundwaterInflow[n] * 60.0);
  }
  EXPECT_EQ(setup.faceDischargePerStep[3], setup.faceDischarge[3] * 60.0);
}

}  // namespace
}  // namespace calvora
