#include "hydraulics/unsteady_routing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "hydraulics/steady_depth.h"
#include "hydraulics/unsteady_reach.h"
#include "support/working_folder.h"

namespace calvora {
namespace {

using UnstableTimeStep = testing::WorkingFolderTest;
using UnsteadyRouting = testing::WorkingFolderTest;

using testing::ReachShape;
using testing::UnsteadyReach;
using ::testing::internal::CaptureStdout;
using ::testing::internal::GetCapturedStdout;

void routeAll(ModelState& s, int32_t step) {
  for (int32_t node = 0; node < s.unsteadyNodeCount; ++node) {
    s.firstRowFlag = node == 0 ? 1 : 0;
    routeUnsteadyFlow(s, node, step);
  }
}

TEST_F(UnstableTimeStep, WarnsAfterEveryNodeOnceTheLimitIsPassed) {
  ReachShape shape;
  shape.unsteadyTimeStep = 30.0;
  UnsteadyReach reach(shape);  // positions 0 and 100 are below 200: nodes 0 and 1 are checked
  ModelState& s = reach.state();
  for (int32_t node = 0; node < 3; ++node) {
    s.routedVelocity[node][0] = 8.0;  // Courant limit 100 / (8 + sqrt(0)) = 12.5
    s.routedDepth[node][0] = 0.0;
    s.routedHydraulicRadius[node] = 1.0;
    s.unsteadyRoughness[node] = 0.001;
  }
  CaptureStdout();
  checkUnsteadyTimeStep(s);
  const std::string console =
      "The selected dt for the unsteady calculation is not stable!! \n"
      "The dt should be considered equal to: 12.5 as the max alovable dt. \n";
  const std::string logged =
      "The selected dt for the unsteady calculation is not stable!! \n"
      "The dt should be considered equal to: 12.500000 as the max alovable dt. \n";
  EXPECT_EQ(GetCapturedStdout(), console + console);
  EXPECT_EQ(log(), logged + logged);
}

TEST_F(UnstableTimeStep, DryNodesLeaveTheLimitAlone) {
  ReachShape shape;
  shape.unsteadyTimeStep = 99999.0;
  UnsteadyReach reach(shape);  // all nodes dry: velocity, depth and radius 0
  CaptureStdout();
  checkUnsteadyTimeStep(reach.state());
  EXPECT_EQ(GetCapturedStdout(), "");
}

TEST_F(UnsteadyRouting, FirstNodeCarriesTheInflowToTheNextLevel) {
  UnsteadyReach reach;
  ModelState& s = reach.state();
  runSteadySweep(s);
  s.inflow1DischargeUnsteady[1] = 6.0;
  s.upstreamTemperatureUnsteady[1] = 17.0;
  s.firstRowFlag = 1;
  routeUnsteadyFlow(s, 0, 1);
  EXPECT_EQ(s.routedDischarge[0][0], 6.0);
  EXPECT_EQ(s.routedDischarge[1][0], 6.0);
  EXPECT_EQ(s.routedTemperature[0][0], 17.0);
  EXPECT_EQ(s.routedDepth[0][1], s.routedDepth[0][0]);
  EXPECT_EQ(s.routedArea[0][1], s.routedArea[0][0]);
  // The arriving discharge is the node's next-level discharge of the step before.
  EXPECT_EQ(s.routedVelocity[0][0], 5.0 / s.routedArea[0][0]);
  EXPECT_EQ(s.routedVelocity[0][1], 6.0 / s.routedArea[0][1]);
  EXPECT_EQ(s.routedHydraulicDepth[0], s.routedArea[0][0] / 10.0);
}

TEST_F(UnsteadyRouting, LastNodeIsItsOwnDownstreamNeighbour) {
  // Routing the last node of a reach equals routing the same node in a reach one node
  // longer whose extra node holds the last node's own level-0 depth and velocity.
  ReachShape shorter;
  ReachShape longer;
  longer.nodeCount = 300;
  UnsteadyReach a(shorter), b(longer);
  for (UnsteadyReach* reach : {&a, &b}) {
    runSteadySweep(reach->state());
    reach->state().unsteadyElevationSlope.assign(reach->state().unsteadyNodeCount, 0.001);
  }
  b.state().inflow1DischargeUnsteady[1] = a.state().inflow1DischargeUnsteady[1] = 7.0;
  routeAll(a.state(), 1);
  b.state().routedDepth[3][0] = a.state().routedDepth[2][0];
  b.state().routedVelocity[3][0] = a.state().routedVelocity[2][0];
  for (int32_t node = 0; node < 3; ++node) {
    b.state().firstRowFlag = node == 0 ? 1 : 0;
    routeUnsteadyFlow(b.state(), node, 1);
  }
  EXPECT_EQ(a.state().routedDepth[2], b.state().routedDepth[2]);
  EXPECT_EQ(a.state().routedVelocity[2], b.state().routedVelocity[2]);
  EXPECT_EQ(a.state().routedArea[2], b.state().routedArea[2]);
  EXPECT_EQ(a.state().routedDischarge[1][2], b.state().routedDischarge[1][2]);
  EXPECT_EQ(a.state().hyporheicDischarge[2], b.state().hyporheicDischarge[2]);
  EXPECT_TRUE(std::isfinite(a.state().routedDischarge[1][2]));
}

TEST_F(UnsteadyRouting, EvaporationCanTakeANodeBelowTheDryLimit) {
  ReachShape shape;
  shape.inflowDischarge = 0.01;
  UnsteadyReach reach(shape);
  ModelState& s = reach.state();
  runSteadySweep(s);
  // 0.01 arrives; width 10 x rate 3e-6 x spacing 100 = 0.003 evaporates: 0.007 is left.
  s.evaporationRate = 3e-6;
  s.firstRowFlag = 1;
  CaptureStdout();
  routeUnsteadyFlow(s, 0, 1);
  EXPECT_EQ(GetCapturedStdout(), "The channel is going dry. \n");
  EXPECT_EQ(s.dryFlags[0], 1);
  for (double value : {s.routedDepth[0][1], s.routedArea[0][1], s.routedPerimeter[0], s.routedHydraulicRadius[0],
                       s.routedTopWidth[0], s.routedHydraulicDepth[0], s.routedVelocity[0][0],
                       s.routedDischarge[1][0], s.hyporheicDischarge[0],
                       s.routedTemperature[0][0]}) {
    EXPECT_EQ(value, 0.0);
  }
  EXPECT_EQ(s.routedDepth[0][0], 1.0);
}

TEST_F(UnsteadyRouting, BedExchangeMixesCoarseAndFineMaterial) {
  for (const double fines : {0.0, 1.0}) {
    UnsteadyReach reach;
    ModelState& s = reach.state();
    runSteadySweep(s);
    s.unsteadyHydraulicConductivity.assign(3, 0.005);
    s.unsteadyFinesFraction.assign(3, fines);
    s.unsteadyElevationSlope.assign(3, 0.001);
    s.firstRowFlag = 1;
    routeUnsteadyFlow(s, 0, 1);
    const double conductivity = fines == 0.0 ? 0.005 : 0.01;
    EXPECT_EQ(s.hyporheicDischarge[0], 0.001 * s.routedPerimeter[0] * conductivity * (0.001 * 100.0)) << fines;
  }
}

TEST_F(UnsteadyRouting, BedExchangeIsCutToTheDischarge) {
  UnsteadyReach reach;
  ModelState& s = reach.state();
  runSteadySweep(s);
  s.unsteadyHydraulicConductivity.assign(3, 1000.0);
  s.unsteadyElevationSlope.assign(3, 1.0);
  routeAll(s, 1);
  for (int32_t node = 0; node < 3; ++node) {
    EXPECT_EQ(s.hyporheicDischarge[node], s.routedDischarge[1][node]) << node;
  }
}

TEST_F(UnsteadyRouting, ADryNodePassesOnlyTheInflowsBelowIt) {
  UnsteadyReach reach;
  ModelState& s = reach.state();
  runSteadySweep(s);
  // Node 0 still receives the 5.0 of the steady flow but passes the new 0.001 on, which
  // leaves node 1 dry; node 2 starts again from its tributary alone.
  s.inflow1DischargeUnsteady[1] = 0.001;
  s.lateralDischarge[2][1] = 3.0;
  CaptureStdout();
  routeAll(s, 1);
  EXPECT_EQ(GetCapturedStdout(), "The channel is going dry. \n");
  EXPECT_EQ(s.dryFlags, (IntSeries{0, 1, 0}));
  EXPECT_EQ(s.routedDischarge[1][0], 0.001);
  EXPECT_EQ(s.routedDischarge[1][1], 0.0);
  EXPECT_EQ(s.routedVelocity[2][0], 3.0 / s.routedArea[2][0]);
}

}  // namespace
}  // namespace calvora
