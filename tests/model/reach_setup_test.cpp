#include "model/reach_setup.h"

#include <gtest/gtest.h>

#include "model/grids.h"

namespace calvora {
namespace {

TEST(UpstreamSteps, EachNodeTakesTheLastRowNotBeyondIt) {
  const Series nodes = countingSeries(250);
  Series first, second;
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
    const double expected = coordinate < 5 ? 0 : (coordinate < 12 ? 1 : 2);
    EXPECT_EQ(first[static_cast<std::size_t>(coordinate - 1)], expected) << coordinate;
  }
}

TEST(BuildingStamp, RowsCoverTheirSpansAndTheLaterRowWins) {
  Series first, second;
  stampBuildingHeights({0, 10, 20}, {1, 2, 3}, {10, 20, 30}, 20, first, second);
  ASSERT_EQ(first.size(), 20u);
  for (int node = 0; node < 20; ++node) {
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
  stampBuildingHeights({100}, {7}, {7}, 12, first, second);
  EXPECT_EQ(first, Series(12, 0.0));
}

}  // namespace
}  // namespace calvora
