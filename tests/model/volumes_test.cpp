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
    buildDischargeMatrix(state, run.setup);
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
  EXPECT_EQ(geometry.run.setup.methodology, 1);
  for (std::size_t n = 0; n < 5; ++n) {
    ASSERT_EQ(state.flowDepth[n].size(), 2u);
    EXPECT_NEAR(state.flowDepth[n][1], 1.0, 1e-6);
    const double tangent = std::tan(geometry.run.setup.channelSideAngle[n]);
    const double cosine = std::cos(geometry.run.setup.channelSideAngle[n]);
    const double depth = state.flowDepth[n][1];
    EXPECT_EQ(state.topWidth[n][1], 2 * tangent * depth);
    EXPECT_EQ(state.flowArea[n][1], (depth * 0.5) * state.topWidth[n][1]);
    EXPECT_EQ(state.wettedPerimeter[n][1], 2 * (depth / cosine));
  }
}

TEST(ChannelGeometry, DoublingTheDischargeRaisesTheDepthByTwoToThreeEighths) {
  GeometryRun single("3", Series(5, 1.0));
  GeometryRun twice("3", Series(5, 2.0));
  EXPECT_NEAR(twice.run.state->flowDepth[2][0] / single.run.state->flowDepth[2][0], std::pow(2.0, 0.375),
              1e-12);
  EXPECT_NEAR(std::pow(2.0, 0.375), 1.2968, 1e-4);
}

TEST(ChannelGeometry, RoughnessByMethodologyCode) {
  EXPECT_EQ(GeometryRun("2.9", Series(5, 1.0)).run.setup.roughnessCoefficient, Series(5, 0.04));
  GeometryRun other("4", Series(5, 1.0));
  EXPECT_EQ(other.run.setup.roughnessCoefficient, Series(5, 0.0));
  EXPECT_EQ(other.run.state->flowDepth[0][0], 0.0);
}

TEST(NodeFlows, UniformDischargeHasNoGroundwaterInflow) {
  GeometryRun geometry("1", Series(5, 1.5));
  const SetupWorkspace& setup = geometry.run.setup;
  ASSERT_EQ(setup.faceDischarge.size(), 6u);
  for (const Series& row : setup.groundwaterInflow) EXPECT_EQ(row, Series(2, 0.0));
  for (std::size_t n = 0; n < 5; ++n) {
    EXPECT_EQ(setup.nodeVolume[n][0], geometry.run.state->flowArea[n][0]);  // every node is 1.0 long
  }
}

TEST(NodeFlows, LinearGrowthEntersEveryNodeIncludingTheEnds) {
  GeometryRun geometry("1", {1.0, 1.01, 1.02, 1.03, 1.04});
  const SetupWorkspace& setup = geometry.run.setup;
  EXPECT_NEAR(setup.faceDischarge[0][0], 0.995, 1e-12);
  EXPECT_NEAR(setup.faceDischarge[5][1], 1.045, 1e-12);
  for (std::size_t n = 0; n < 5; ++n) {
    EXPECT_NEAR(setup.groundwaterInflow[n][0], 0.01, 1e-12) << n;
    EXPECT_EQ(setup.groundwaterInflowPerStep[n][1], setup.groundwaterInflow[n][1] * 60.0);
  }
  EXPECT_EQ(setup.faceDischargePerStep[3][0], setup.faceDischarge[3][0] * 60.0);
}

}  // namespace
}  // namespace calvora
