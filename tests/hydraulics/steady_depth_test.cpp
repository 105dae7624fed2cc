/*
 * Runs the steady sweep over a small uniform reach with 100 m spacing and checks what it leaves in
 * the flow. The sweep goes downstream, adding inflows to the discharge of the node above, and
 * solves a Manning depth for each wet node. A node below the dry limit is zeroed and reported, and
 * a bed slope of zero ends the run with an InputError.
 */
#include "hydraulics/steady_depth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/input_error.h"
#include "hydraulics/newton_depth.h"
#include "hydraulics/unsteady_reach.h"
#include "support/recording_reporter.h"

namespace calvora {
namespace {

using testing::ReachShape;
using testing::RecordingReporter;
using testing::UnsteadyReach;

// Inflows stored at one node reach the node below it: node 1 gets 5.0 + 0.5 + 0.25 = 5.75, and
// node 2 gets 5.75 + 0.125 = 5.875, so the last groundwater value is not used.
TEST(SteadyDepth, SweepAccumulatesDischargeAndMeetsManning) {
  UnsteadyReach reach;  // 200 nodes, spacing 100: unsteady nodes 0, 1, 2
  testing::SchemeModel& s = reach.model();
  UnsteadyFlow& f = reach.flow();
  s.unsteady.lateralInflows.discharge[0][0] = 0.5;
  s.unsteady.reach.lateralGroundwaterFlow = {0.25, 0.125, 0.125};
  RecordingReporter reporter;
  runSteadySweep(f, s.in(), reporter);

  const Series expected = {5.0, (0.5 + 5.0) + 0.25, (0.0 + 5.75) + 0.125};
  for (int32_t r = 0; r < 3; ++r) {
    const double q = expected[r];
    // Discharge and temperature are indexed [level][node], but depth, area and velocity
    // [node][level].
    EXPECT_EQ(f.routedDischarge[0][r], q) << r;
    EXPECT_EQ(f.routedDischarge[1][r], q) << r;
    EXPECT_EQ(f.routedTemperature[0][r], 15.0);
    EXPECT_EQ(f.routedTemperature[1][r], 15.0);
    EXPECT_EQ(f.dryFlags[r], 0);
    const double y = f.routedDepth[r][0];
    const double area = 10.0 * y;
    const double target = q * 0.03 / std::sqrt(0.001);
    EXPECT_NEAR(area * std::pow(area / (10.0 + 2.0 * y), 2.0 / 3.0), target, 0.02) << r;
    EXPECT_LT(std::fabs(f.routedArea[r][0] / 10.0 - 0.01 - y), 0.001) << r;
    EXPECT_EQ(f.routedVelocity[r][0], q / f.routedArea[r][0]);
    EXPECT_EQ(f.routedTopWidth[r], 10.0);
    // The perimeter goes with the stored area, not with the final depth y, so the expected value
    // is formed from area / width.
    EXPECT_EQ(f.routedPerimeter[r], sectionPerimeter(10.0, 0.0, f.routedArea[r][0] / 10.0));
    EXPECT_EQ(f.routedHydraulicDepth[r], 0.0);
  }
  // The sweep ends with the last unsteady node: the element behind it is never written.
  EXPECT_EQ(f.routedDischarge[0][3], 0.0);
  EXPECT_EQ(f.routedTemperature[0][3], 0.0);
  EXPECT_EQ(reporter.consoleText, "");
  EXPECT_EQ(reporter.logContents, "");
}

TEST(SteadyDepth, ADischargeBelowTheDryLimitZeroesTheNodeOnce) {
  ReachShape shape;
  shape.inflowDischarge = 0.007;
  shape.nodeCount = 100;  // unsteady nodes 0 and 1
  UnsteadyReach reach(shape);
  testing::SchemeModel& s = reach.model();
  UnsteadyFlow& f = reach.flow();
  s.unsteady.lateralInflows.discharge[0][0] = 2.0;  // node 1 runs wet again on the tributary
  RecordingReporter reporter;
  runSteadySweep(f, s.in(), reporter);
  EXPECT_EQ(reporter.lines, (std::vector<std::string>{"The channel is going dry. "}));
  EXPECT_EQ(reporter.consoleText, "The channel is going dry. \n");
  EXPECT_EQ(reporter.logContents, "The channel is going dry. \n");

  EXPECT_EQ(f.dryFlags[0], 1);
  EXPECT_EQ(f.routedDischarge[0][0], 0.0);
  EXPECT_EQ(f.routedDischarge[1][0], 0.007);  // the next level keeps the inflow
  for (double value : {f.routedDepth[0][0], f.routedArea[0][0], f.routedPerimeter[0], f.routedHydraulicRadius[0],
                       f.routedTopWidth[0], f.routedHydraulicDepth[0], f.routedVelocity[0][0]}) {
    EXPECT_EQ(value, 0.0);
  }
  EXPECT_EQ(f.dryFlags[1], 0);
  // Level 0 of node 0 was zeroed while level 1 kept 0.007, so exactly 2.0 here shows that the
  // sweep accumulates from level 0.
  EXPECT_EQ(f.routedDischarge[0][1], 2.0);
  EXPECT_GT(f.routedDepth[1][0], 0.0);
}

TEST(SteadyDepth, ANonPositiveSlopeIsReportedAndRefused) {
  UnsteadyReach reach;
  testing::SchemeModel& s = reach.model();
  s.unsteady.reach.bedSlope[1] = 0.0;
  RecordingReporter reporter;
  EXPECT_THROW(runSteadySweep(reach.flow(), s.in(), reporter), InputError);
  const std::string message = "Slope cannot be less than or equal to zero unless you enter a control depth.";
  EXPECT_EQ(reporter.lines, (std::vector<std::string>{message}));
  EXPECT_EQ(reporter.consoleText, message + "\n");
  EXPECT_EQ(reporter.logContents, message + "\n");
  // Node 0 was solved before the refusal at node 1, and its results stay in the flow.
  EXPECT_GT(reach.flow().routedDepth[0][0], 0.0);
}

}  // namespace
}  // namespace calvora
