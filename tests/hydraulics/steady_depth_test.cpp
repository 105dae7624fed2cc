#include "hydraulics/steady_depth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "base/input_error.h"
#include "hydraulics/newton_depth.h"
#include "hydraulics/unsteady_reach.h"
#include "support/working_folder.h"

namespace calvora {
namespace {

using SteadyDepth = testing::WorkingFolderTest;

using testing::ReachShape;
using testing::UnsteadyReach;
using ::testing::internal::CaptureStdout;
using ::testing::internal::GetCapturedStdout;

TEST_F(SteadyDepth, SweepAccumulatesDischargeAndMeetsManning) {
  UnsteadyReach reach;  // 200 nodes, spacing 100: unsteady nodes 0, 1, 2
  ModelState& s = reach.state();
  s.lateralDischarge[0][0] = 0.5;
  s.lateralGroundwaterFlow = {0.25, 0.125, 0.125};
  runSteadySweep(s);

  EXPECT_EQ(s.sweepRow, 3);
  EXPECT_EQ(s.firstRowFlag, 0);
  const Series expected = {5.0, (0.5 + 5.0) + 0.25, (0.0 + 5.75) + 0.125};
  for (int32_t r = 0; r < 3; ++r) {
    const double q = expected[r];
    EXPECT_EQ(s.routedDischarge[0][r], q) << r;
    EXPECT_EQ(s.routedDischarge[1][r], q) << r;
    EXPECT_EQ(s.routedTemperature[0][r], 15.0);
    EXPECT_EQ(s.routedTemperature[1][r], 15.0);
    EXPECT_EQ(s.dryFlags[r], 0);
    const double y = s.routedDepth[r][0];
    const double area = 10.0 * y;
    const double target = q * 0.03 / std::sqrt(0.001);
    EXPECT_NEAR(area * std::pow(area / (10.0 + 2.0 * y), 2.0 / 3.0), target, 0.02) << r;
    EXPECT_LT(std::fabs(s.routedArea[r][0] / 10.0 - 0.01 - y), 0.001) << r;
    EXPECT_EQ(s.routedVelocity[r][0], q / s.routedArea[r][0]);
    EXPECT_EQ(s.routedTopWidth[r], 10.0);
    EXPECT_EQ(s.routedPerimeter[r], sectionPerimeter(10.0, 0.0, s.routedArea[r][0] / 10.0));
    EXPECT_EQ(s.routedHydraulicDepth[r], 0.0);
  }
  EXPECT_EQ(log(), "");
}

TEST_F(SteadyDepth, ADischargeBelowTheDryLimitZeroesTheNodeOnce) {
  ReachShape shape;
  shape.inflowDischarge = 0.007;
  shape.nodeCount = 100;  // unsteady nodes 0 and 1
  UnsteadyReach reach(shape);
  ModelState& s = reach.state();
  s.lateralDischarge[0][0] = 2.0;  // node 1 runs wet again on the tributary
  CaptureStdout();
  runSteadySweep(s);
  EXPECT_EQ(GetCapturedStdout(), "The channel is going dry. \n");
  EXPECT_EQ(log(), "The channel is going dry. \n");

  EXPECT_EQ(s.dryFlags[0], 1);
  EXPECT_EQ(s.routedDischarge[0][0], 0.0);
  EXPECT_EQ(s.routedDischarge[1][0], 0.007);  // the next level keeps the inflow
  for (double value : {s.routedDepth[0][0], s.routedArea[0][0], s.routedPerimeter[0], s.routedHydraulicRadius[0],
                       s.routedTopWidth[0], s.routedHydraulicDepth[0], s.routedVelocity[0][0]}) {
    EXPECT_EQ(value, 0.0);
  }
  EXPECT_EQ(s.dryFlags[1], 0);
  EXPECT_EQ(s.routedDischarge[0][1], 2.0);
  EXPECT_GT(s.routedDepth[1][0], 0.0);
}

TEST_F(SteadyDepth, ANonPositiveSlopeIsReportedAndRefused) {
  UnsteadyReach reach;
  ModelState& s = reach.state();
  s.unsteadyBedSlope[1] = 0.0;
  CaptureStdout();
  EXPECT_THROW(runSteadySweep(s), InputError);
  const std::string message = "Slope cannot be less than or equal to zero unless you enter a control depth.\n";
  EXPECT_EQ(GetCapturedStdout(), message);
  EXPECT_EQ(log(), message);
  EXPECT_GT(s.routedDepth[0][0], 0.0);
}

}  // namespace
}  // namespace calvora
