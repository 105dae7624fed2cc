#include "model/grids.h"

#include <gtest/gtest.h>

#include "setup_fixture.h"
#include "support/working_folder.h"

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
    EXPECT_EQ(stride[static_cast<std::size_t>(i)], 99 * i);
    EXPECT_EQ(scaled[static_cast<std::size_t>(i)], i == 0 ? 0 : 100 * i - 1);
  }
}

TEST(Grids, UnsteadyStepCounts) {
  EXPECT_EQ(unsteadyStepCountFor(1440, 60.0), 86400.0);
  EXPECT_EQ(unsteadyStepCountFor(1440, 120.0), 86400.0);
  EXPECT_EQ(unsteadyStepCountFor(1440, 30.0), 172800.0);
  EXPECT_EQ(unsteadyStepCountFor(3, 7.0), 1542.0);  // trunc(8.571... * 180)
}

using GridsFromConfiguration = testing::WorkingFolderTest;

TEST_F(GridsFromConfiguration, UnsteadyCountsAndMappings) {
  testing::ConfigValues values;
  values.nodeCount = "1000.9";
  values.timeSteps = "1440";
  values.distanceStep = "100";
  values.unsteadyTimeStep = "30";
  testing::RunState run(testing::smallReach(values));
  ::testing::internal::CaptureStdout();
  buildFineGrid(*run.state, run.setup);
  ::testing::internal::GetCapturedStdout();
  computeUnsteadyCounts(*run.state, run.setup);

  const ModelState& state = *run.state;
  EXPECT_EQ(state.nodeCount, 1000);
  EXPECT_EQ(run.setup.nodeCoordinates, countingSeries(1000));
  EXPECT_EQ(run.setup.timeStepIndices.size(), 1440u);
  EXPECT_EQ(run.setup.stepSeconds, 60.0);
  EXPECT_EQ(state.distanceStep, 100.0);
  EXPECT_EQ(state.unsteadyStepCount, 172800);
  EXPECT_EQ(state.unsteadyNodeCount, 11);
  EXPECT_EQ(run.setup.strideNodes, strideMapping(11, 100.0));
  EXPECT_EQ(run.setup.scaledNodes, scaledMapping(11, 100.0));
  buildUnsteadyNodeDistances(state, run.setup);
  EXPECT_EQ(Series(run.setup.unsteadyNodeDistances.begin(), run.setup.unsteadyNodeDistances.begin() + 3),
            (Series{1.0, 100.0, 200.0}));
}

TEST_F(GridsFromConfiguration, TruncatedReachLength) {
  testing::ConfigValues values;
  values.nodeCount = "250.9";
  testing::RunState run(testing::smallReach(values));
  ::testing::internal::CaptureStdout();
  buildFineGrid(*run.state, run.setup);
  ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(run.state->nodeCount, 250);
  EXPECT_EQ(run.setup.nodeCoordinates.back(), 250.0);
}

}  // namespace
}  // namespace calvora
