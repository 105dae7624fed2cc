/*
 * Checks the node and time grids: the counting series, the two mappings from unsteady rows to fine
 * nodes, the step counts, and the same values derived from a configuration. The free functions are
 * tested on plain numbers first. The configuration tests then compare the grid structures with
 * those functions, so an error in a mapping shows up in the first group. The last test covers the
 * text that goes out while the grid is built.
 */
#include "model/grids.h"

#include <gtest/gtest.h>

#include <iostream>
#include <string>

#include "setup_fixture.h"
#include "support/recording_reporter.h"

namespace calvora {
namespace {

TEST(Grids, CountingSeriesStartsAtOne) {
  EXPECT_EQ(countingSeries(4), (Series{1, 2, 3, 4}));
  EXPECT_TRUE(countingSeries(0).empty());
}

TEST(Grids, StrideAndScaledMappingsOfElevenUnsteadyNodes) {
  // 1000 nodes, 100 apart: trunc(1000 / 100 + 1) = 11 unsteady nodes.
  const IntSeries stride = strideMapping(11, 100.0);
  const IntSeries scaled = scaledMapping(11, 100.0);
  ASSERT_EQ(stride.size(), 11u);
  ASSERT_EQ(scaled.size(), 11u);
  for (int i = 0; i < 11; ++i) {
    // The stride is 99, so row 10 lands on index 990, whereas the scaled mapping ends on 999, the
    // last index of 1000 nodes.
    EXPECT_EQ(stride[static_cast<std::size_t>(i)], 99 * i);
    // Row 0 is a case of its own because 100 * 0 - 1 would give index -1.
    EXPECT_EQ(scaled[static_cast<std::size_t>(i)], i == 0 ? 0 : 100 * i - 1);
  }
}

TEST(Grids, UnsteadyStepCounts) {
  EXPECT_EQ(unsteadyStepCountFor(1440, 60.0), 86400.0);
  // A step above 60 s gives the same count as 60 s: 60 / 120 does not halve the 1440 * 60 = 86400
  // steps, while 60 / 30 below doubles them.
  EXPECT_EQ(unsteadyStepCountFor(1440, 120.0), 86400.0);
  EXPECT_EQ(unsteadyStepCountFor(1440, 30.0), 172800.0);
  EXPECT_EQ(unsteadyStepCountFor(3, 7.0), 1542.0);  // trunc(8.571... * 180)
}

ConfigFile configuration(const testing::ConfigValues& values) {
  return ConfigFile::parseText(testing::configText(values), std::cout);
}

TEST(GridsFromConfiguration, UnsteadyCountsAndMappings) {
  testing::ConfigValues values;
  // The fraction is cut, not rounded: 1000.9 gives 1000 nodes.
  values.nodeCount = "1000.9";
  values.timeSteps = "1440";
  values.distanceStep = "100";
  values.unsteadyTimeStep = "30";
  const ConfigFile config = configuration(values);
  const FineGrid grid = fineGrid(config);
  EXPECT_EQ(grid.nodeCount, 1000);
  EXPECT_EQ(grid.timeStepCount, 1440);
  EXPECT_EQ(grid.nodeCoordinates, countingSeries(1000));
  EXPECT_EQ(grid.timeStepIndices.size(), 1440u);
  EXPECT_EQ(grid.stepSeconds, 60.0);

  const UnsteadySpacing spacing = unsteadySpacing(config, grid.nodeCount, grid.timeStepCount);
  EXPECT_EQ(spacing.distanceStep, 100.0);
  EXPECT_EQ(spacing.timeStep, 30.0);
  EXPECT_EQ(spacing.stepCount, 172800);
  EXPECT_EQ(spacing.nodeCount, 11);
  EXPECT_EQ(spacing.strideNodes, strideMapping(11, 100.0));
  EXPECT_EQ(spacing.scaledNodes, scaledMapping(11, 100.0));
  const Series distances = unsteadyNodeDistances(spacing);
  ASSERT_EQ(distances.size(), 11u);
  // These are 1-based coordinates, one more than the scaled indices 0, 99 and 199; the last is 999
  // + 1 = 1000.
  EXPECT_EQ(Series(distances.begin(), distances.begin() + 3), (Series{1.0, 100.0, 200.0}));
  EXPECT_EQ(distances.back(), 1000.0);
}

TEST(GridsFromConfiguration, TruncatedReachLength) {
  testing::ConfigValues values;
  values.nodeCount = "250.9";
  const ConfigFile config = configuration(values);
  EXPECT_EQ(fineNodeCount(config), 250);
  const FineGrid grid = fineGrid(config);
  EXPECT_EQ(grid.nodeCount, 250);
  EXPECT_EQ(grid.nodeCoordinates.back(), 250.0);
  // fineNodeCoordinate takes a 0-based index, so the last of 250 nodes is 249.
  EXPECT_EQ(grid.nodeCoordinates.back(), fineNodeCoordinate(249));
}

// The opening lines of the set-up; the grid is the one fineGrid gives.
TEST(GridsFromConfiguration, BuildFineGridAnnouncesTheCalculation) {
  const ConfigFile config = configuration({});
  testing::RecordingReporter reporter;
  const FineGrid grid = buildFineGrid(config, reporter);
  EXPECT_EQ(grid.nodeCoordinates, fineGrid(config).nodeCoordinates);
  EXPECT_EQ(reporter.consoleText, std::string(47, '+') +
                                      "\nStarting the Calvora calculations...\n\nCalculating time steps and "
                                      "nodes...\n...done!\n\n");
  // The log gets neither the row of plus signs nor the closing "...done!" that the console shows.
  EXPECT_EQ(reporter.logContents, "Starting the Calvora calculations...\nCalculating time steps and nodes...\n\n");
  EXPECT_TRUE(reporter.lines.empty());
}

}  // namespace
}  // namespace calvora
