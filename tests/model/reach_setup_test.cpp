/*
 * These tests pin how data rows given by distance are spread onto nodes, and how a finished reach
 * is sampled for the unsteady grid. Each builds its input from countingSeries, where index k holds
 * k + 1, so an expected value reveals which row or node was read. The step fill and the building
 * stamp write into two caller-owned series, while the last test sends a whole reach through two
 * node mappings.
 */
#include "model/reach_setup.h"

#include <gtest/gtest.h>

#include <cstddef>

#include "model/grids.h"

namespace calvora {
namespace {

TEST(UpstreamSteps, EachNodeTakesTheLastRowNotBeyondIt) {
  const Series nodes = countingSeries(250);
  Series first, second;
  // The second column is the negated first, so swapped outputs would fail. A node exactly on a row
  // takes that row: coordinate 99 gets 1 and coordinate 100 gets 2.
  fillUpstreamSteps({0, 100, 200}, {1, 2, 3}, {-1, -2, -3}, nodes, first, second);
  for (int coordinate = 1; coordinate <= 250; ++coordinate) {
    const double row = coordinate < 100 ? 1 : (coordinate < 200 ? 2 : 3);
    EXPECT_EQ(first[static_cast<std::size_t>(coordinate - 1)], row) << coordinate;
    EXPECT_EQ(second[static_cast<std::size_t>(coordinate - 1)], -row) << coordinate;
  }
}

TEST(UpstreamSteps, ANodeBelowTheCursorRowKeepsZeroWhileTheCursorMovesUp) {
  const Series nodes = countingSeries(250);
  Series first, second;
  fillUpstreamSteps({0, 100, 200, 300}, {1, 2, 3, 4}, {1, 2, 3, 4}, nodes, first, second);
  EXPECT_EQ(first[249], 0.0);  // coordinate 250, cursor on the row at 300
  // Just one node is lost to the cursor's move. Further up, coordinate 199 lies below the row at
  // 200 and gets 2 at once, with no zero in between.
  EXPECT_EQ(first[248], 3.0);
  EXPECT_EQ(first[199], 3.0);
  EXPECT_EQ(first[198], 2.0);
  EXPECT_EQ(first[0], 1.0);
}

TEST(UpstreamSteps, NodesUpstreamOfTheFirstRowKeepZero) {
  const Series nodes = countingSeries(20);
  Series first, second;
  fillUpstreamSteps({5.7, 12}, {1, 2}, {1, 2}, nodes, first, second);
  for (int coordinate = 1; coordinate <= 20; ++coordinate) {
    // The row distance 5.7 counts as 5, so coordinate 5 already takes the first row although it is
    // less than 5.7.
    const double expected = coordinate < 5 ? 0 : (coordinate < 12 ? 1 : 2);
    EXPECT_EQ(first[static_cast<std::size_t>(coordinate - 1)], expected) << coordinate;
  }
}

TEST(BuildingStamp, RowsCoverTheirSpansAndTheLaterRowWins) {
  Series first, second;
  stampBuildingHeights({0, 10, 20}, {1, 2, 3}, {10, 20, 30}, 20, first, second);
  ASSERT_EQ(first.size(), 20u);
  for (int node = 0; node < 20; ++node) {
    // Spans reach five nodes either side and share their end nodes: offsets 0 and 10 both cover
    // node 5, which ends as 2, and node 15 likewise ends as 3.
    const double expected = node < 5 ? 1 : (node < 15 ? 2 : 3);
    EXPECT_EQ(first[static_cast<std::size_t>(node)], expected) << node;
    EXPECT_EQ(second[static_cast<std::size_t>(node)], 10 * expected) << node;
  }
}

TEST(BuildingStamp, OffsetsOutsideTheNodesAreSkipped) {
  Series first, second;
  stampBuildingHeights({-3, 8, 22}, {1, 2, 3}, {1, 2, 3}, 12, first, second);
  // -3 covers nodes 0 .. 2; 8 covers 3 .. 11 (13 does not exist); 22 covers 17 .. 21.
  EXPECT_EQ(first, (Series{1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2}));
  // The series still hold the previous stamp here. All zeros afterwards show that a call clears
  // old contents even when no row reaches a node.
  stampBuildingHeights({100}, {7}, {7}, 12, first, second);
  EXPECT_EQ(first, Series(12, 0.0));
}

// The groundwater temperature of the unsteady nodes comes from the scaled-mapping fine
// nodes, the other reach data from the stride-mapping ones.
TEST(UnsteadyReach, GroundwaterTemperatureAtTheScaledNodes) {
  UnsteadySpacing spacing;
  spacing.distanceStep = 100.0;
  spacing.nodeCount = 11;
  spacing.strideNodes = strideMapping(11, 100.0);
  spacing.scaledNodes = scaledMapping(11, 100.0);
  // Every per-node series holds the node's coordinate (node k holds k + 1).
  ReachDescription reach;
  reach.discharge = countingSeries(1000);
  for (Series* series : {&reach.morphology.sideSlope, &reach.morphology.bedSlope, &reach.morphology.bottomWidth,
                         &reach.geometry.roughness, &reach.bed.groundwaterTemperatureAlongReach,
                         &reach.bedElevation, &reach.bed.groundwaterTemperature}) {
    *series = countingSeries(1000);
  }
  const UnsteadyReach onNodes = reachOnUnsteadyNodes(reach, spacing);
  ASSERT_EQ(onNodes.groundwaterTemperature.size(), 11u);
  ASSERT_EQ(onNodes.sideSlope.size(), 11u);
  for (std::size_t u = 0; u < 11; ++u) {
    const double stride = 99.0 * static_cast<double>(u) + 1.0;            // node 99 u
    // The mappings agree at u = 0 and u = 1 (both read 1, then 100) and part from u = 2, with 199
    // against 200. At u = 10 the scaled node is 999, the last index of the 1000 values.
    const double scaled = u == 0 ? 1.0 : 100.0 * static_cast<double>(u);  // node 100 u - 1
    EXPECT_EQ(onNodes.groundwaterTemperature[u], scaled) << u;
    for (const Series* series : {&onNodes.sideSlope, &onNodes.bedSlope, &onNodes.bottomWidth, &onNodes.roughness,
                                 &onNodes.hyporheicTemperature, &onNodes.discharge}) {
      EXPECT_EQ((*series)[u], stride) << u;
    }
    EXPECT_EQ(onNodes.lateralGroundwaterFlow[u], 99.0) << u;  // the last repeats the one before
  }
  // The bed falls by 99 between stride nodes 100 apart; node 0 repeats node 1.
  EXPECT_EQ(onNodes.elevationSlope, Series(11, -99.0 / 100.0));
}

}  // namespace
}  // namespace calvora
