/*
 * These tests follow a small uniform channel from discharge to geometry and on to volumes and
 * flows. GeometryRun computes the channel geometry first and feeds its flow area to nodeFlows, so
 * the flow tests rest on the geometry. Expected values come from the triangular cross-section and
 * from differences between the discharges at node faces.
 */
#include "model/volumes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "model/grids.h"

namespace calvora {
namespace {

// Five nodes, two steps, a bank angle of atan(1), a reference discharge of 1.5 and the
// given node discharges; the explicit scheme's roughness 0.04.
struct GeometryRun {
  GeometryRun(std::optional<Methodology> methodology, Series discharge) {
    FineGrid grid;
    grid.nodeCount = 5;
    grid.timeStepCount = 2;
    grid.nodeCoordinates = countingSeries(5);
    MorphologyAtNodes morphology;
    // Half the width over the depth, (2 / 2) / 1, gives the side angle atan(1).
    morphology.referenceDepth = Series(5, 1.0);
    morphology.bottomWidth = Series(5, 2.0);
    morphology.referenceDischarge = Series(5, 1.5);
    geometry = channelGeometry(morphology, discharge, methodology, 0.04);
    flows = nodeFlows(grid, discharge, geometry.flowArea);
  }
  ChannelGeometry geometry;
  NodeFlows flows;
};

TEST(ChannelGeometry, DepthAtTheReferenceDischargeIsTheReferenceDepth) {
  const GeometryRun run(Methodology::crankNicolson, Series(5, 1.5));
  const ChannelGeometry& geometry = run.geometry;
  // The angle is rounded to float, so the exact comparison needs the same cast. That rounding also
  // matters for the tolerance on the depth below.
  EXPECT_EQ(geometry.sideAngle[0], static_cast<float>(std::atan(1.0)));
  EXPECT_EQ(channelSideAngle(1.0, 2.0), geometry.sideAngle[0]);
  ASSERT_EQ(geometry.flowDepth.size(), 5u);
  for (std::size_t n = 0; n < 5; ++n) {
    EXPECT_NEAR(geometry.flowDepth[n], 1.0, 1e-6);
    const double tangent = std::tan(geometry.sideAngle[n]);
    const double cosine = std::cos(geometry.sideAngle[n]);
    const double depth = geometry.flowDepth[n];
    EXPECT_EQ(geometry.topWidth[n], 2 * tangent * depth);
    // Exact equality depends on grouping the factors in the same way, since floating-point
    // products can differ in the last bit when regrouped.
    EXPECT_EQ(geometry.flowArea[n], (depth * 0.5) * geometry.topWidth[n]);
    EXPECT_EQ(geometry.wettedPerimeter[n], 2 * (depth / cosine));
  }
}

TEST(ChannelGeometry, DoublingTheDischargeRaisesTheDepthByTwoToThreeEighths) {
  const GeometryRun single(Methodology::rungeKutta, Series(5, 1.0));
  const GeometryRun twice(Methodology::rungeKutta, Series(5, 2.0));
  // In a triangular section the area grows with depth squared and the hydraulic radius with depth,
  // so Manning's discharge grows with depth to the 8/3 and depth with discharge to the 3/8.
  EXPECT_NEAR(twice.geometry.flowDepth[2] / single.geometry.flowDepth[2], std::pow(2.0, 0.375),
              1e-12);
  EXPECT_NEAR(std::pow(2.0, 0.375), 1.2968, 1e-4);
}

TEST(ChannelGeometry, RoughnessByMethodology) {
  // Code 2.9 truncates to the explicit scheme, which takes the roughness passed in.
  EXPECT_EQ(GeometryRun(parseMethodology(2.9), Series(5, 1.0)).geometry.roughness, Series(5, 0.04));
  for (const std::optional<Methodology> other : {std::optional<Methodology>(Methodology::physical),
                                                 std::optional<Methodology>()}) {
    // The physical scheme and an empty methodology both leave roughness at zero, and the depth is
    // then exactly zero.
    const GeometryRun run(other, Series(5, 1.0));
    EXPECT_EQ(run.geometry.roughness, Series(5, 0.0));
    EXPECT_EQ(run.geometry.flowDepth[0], 0.0);
  }
}

TEST(NodeFlows, UniformDischargeHasNoGroundwaterInflow) {
  const GeometryRun run(Methodology::crankNicolson, Series(5, 1.5));
  const NodeFlows& flows = run.flows;
  // Five nodes have six faces, one at each end of every node.
  ASSERT_EQ(flows.faceDischarge.size(), 6u);
  EXPECT_EQ(flows.groundwaterInflow, Series(5, 0.0));
  for (std::size_t n = 0; n < 5; ++n) {
    EXPECT_EQ(flows.volume[n], run.geometry.flowArea[n]);  // every node is 1.0 long
  }
}

TEST(NodeFlows, LinearGrowthEntersEveryNodeIncludingTheEnds) {
  const GeometryRun run(Methodology::crankNicolson, {1.0, 1.01, 1.02, 1.03, 1.04});
  const NodeFlows& flows = run.flows;
  // End faces are extrapolated by half a node: 1.0 - 0.005 and 1.04 + 0.005. With 1.005 at the
  // next face, node 0 gains 0.01 like the inner nodes.
  EXPECT_NEAR(flows.faceDischarge[0], 0.995, 1e-12);
  EXPECT_NEAR(flows.faceDischarge[5], 1.045, 1e-12);
  for (std::size_t n = 0; n < 5; ++n) {
    EXPECT_NEAR(flows.groundwaterInflow[n], 0.01, 1e-12) << n;
    // A step lasts 60 seconds, so an inflow of 0.01 per second becomes about 0.6 per step.
    EXPECT_EQ(flows.groundwaterInflowPerStep[n], flows.groundwaterInflow[n] * 60.0);
  }
  EXPECT_EQ(flows.faceDischargePerStep[3], flows.faceDischarge[3] * 60.0);
}

}  // namespace
}  // namespace calvora
