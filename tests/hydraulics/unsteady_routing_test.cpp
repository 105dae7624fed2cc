/*
 * Checks the stability limit of the unsteady time step and the explicit routing of single nodes.
 * The routing tests first run the steady sweep, which fills the state the scheme starts from, then
 * route step 1 node by node. A node leaves its outgoing discharge in level 1, where the node below
 * picks it up, so nodes must be routed from upstream to downstream. Expected values come from hand
 * calculation or from a second, longer reach.
 */
#include "hydraulics/unsteady_routing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "hydraulics/steady_depth.h"
#include "hydraulics/unsteady_reach.h"
#include "support/recording_reporter.h"

namespace calvora {
namespace {

using testing::ReachShape;
using testing::RecordingReporter;
using testing::SilentReporter;
using testing::UnsteadyReach;

// The steady initial flow of the reach, as the explicit scheme starts from it.
void sweepSteady(UnsteadyReach& reach) {
  SilentReporter reporter;
  runSteadySweep(reach.flow(), reach.in(), reporter);
}

// Every node of the reach at step, from the upstream end, without evaporation.
void routeAll(UnsteadyReach& reach, int32_t step, Reporter& reporter) {
  // The order matters: node 1 takes the level-1 discharge that node 0 has just written, so another
  // order would route it with the value of the step before.
  for (int32_t node = 0; node < reach.model().spacing.nodeCount; ++node) {
    routeUnsteadyFlow(reach.flow(), reach.in(), node, step, 0.0, reporter);
  }
}

void routeAll(UnsteadyReach& reach, int32_t step) {
  SilentReporter reporter;
  routeAll(reach, step, reporter);
}

// The step of 30 s exceeds the limit of 12.5 s, and the warning comes once for each of the two
// checked nodes. Console and log format the same limit differently, 12.5 against 12.500000, hence
// two expected texts.
TEST(UnstableTimeStep, WarnsAfterEveryNodeOnceTheLimitIsPassed) {
  ReachShape shape;
  shape.unsteadyTimeStep = 30.0;
  UnsteadyReach reach(shape);  // positions 0 and 100 are below 200: nodes 0 and 1 are checked
  testing::SchemeModel& s = reach.model();
  UnsteadyFlow& f = reach.flow();
  for (int32_t node = 0; node < 3; ++node) {
    f.routedVelocity[node][0] = 8.0;  // Courant limit 100 / (8 + sqrt(0)) = 12.5
    f.routedDepth[node][0] = 0.0;
    f.routedHydraulicRadius[node] = 1.0;
    s.unsteady.reach.roughness[node] = 0.001;
  }
  RecordingReporter reporter;
  checkUnsteadyTimeStep(f, s.in(), reporter);
  const std::string console =
      "The selected dt for the unsteady calculation is not stable!! \n"
      "The dt should be considered equal to: 12.5 as the max alovable dt. \n";
  const std::string logged =
      "The selected dt for the unsteady calculation is not stable!! \n"
      "The dt should be considered equal to: 12.500000 as the max alovable dt. \n";
  EXPECT_EQ(reporter.consoleText, console + console);
  EXPECT_EQ(reporter.logContents, logged + logged);
}

// With zero velocity and depth the Courant formula would divide 100 by zero. Even a step of 99999
// s must pass without a warning, so a dry node may not lower the limit.
TEST(UnstableTimeStep, DryNodesLeaveTheLimitAlone) {
  ReachShape shape;
  shape.unsteadyTimeStep = 99999.0;
  UnsteadyReach reach(shape);  // all nodes dry: velocity, depth and radius 0
  RecordingReporter reporter;
  checkUnsteadyTimeStep(reach.flow(), reach.in(), reporter);
  EXPECT_EQ(reporter.consoleText, "");
  EXPECT_EQ(reporter.logContents, "");
}

TEST(UnsteadyRouting, FirstNodeCarriesTheInflowToTheNextLevel) {
  UnsteadyReach reach;
  testing::SchemeModel& s = reach.model();
  UnsteadyFlow& f = reach.flow();
  sweepSteady(reach);
  s.unsteady.forcing.inflow1Discharge[1] = 6.0;
  s.unsteady.forcing.upstreamTemperature[1] = 17.0;
  SilentReporter reporter;
  routeUnsteadyFlow(f, s.in(), 0, 1, 0.0, reporter);
  // The new inflow replaces level 0 as well as level 1. The 5.0 that level 1 held before must
  // therefore be read first, since the level-0 velocity below is still formed from it.
  EXPECT_EQ(f.routedDischarge[0][0], 6.0);
  EXPECT_EQ(f.routedDischarge[1][0], 6.0);
  EXPECT_EQ(f.routedTemperature[0][0], 17.0);
  EXPECT_EQ(f.routedDepth[0][1], f.routedDepth[0][0]);
  EXPECT_EQ(f.routedArea[0][1], f.routedArea[0][0]);
  // The arriving discharge is the node's next-level discharge of the step before.
  EXPECT_EQ(f.routedVelocity[0][0], 5.0 / f.routedArea[0][0]);
  EXPECT_EQ(f.routedVelocity[0][1], 6.0 / f.routedArea[0][1]);
  // Area over the top width of 10; the steady sweep leaves this field at zero.
  EXPECT_EQ(f.routedHydraulicDepth[0], f.routedArea[0][0] / 10.0);
}

TEST(UnsteadyRouting, LastNodeIsItsOwnDownstreamNeighbour) {
  // Routing the last node of a reach equals routing the same node in a reach one node
  // longer whose extra node holds the last node's own level-0 depth and velocity.
  ReachShape shorter;
  ReachShape longer;
  // 300 / 100 + 1 gives four nodes, so node 2 has a real neighbour in b but is the last node in a.
  longer.nodeCount = 300;
  UnsteadyReach a(shorter), b(longer);
  for (UnsteadyReach* reach : {&a, &b}) {
    sweepSteady(*reach);
    reach->model().unsteady.reach.elevationSlope.assign(reach->model().spacing.nodeCount, 0.001);
  }
  b.model().unsteady.forcing.inflow1Discharge[1] = a.model().unsteady.forcing.inflow1Discharge[1] = 7.0;
  routeAll(a, 1);
  // Copied only after a has been routed, so the extra node holds the level-0 values that node 2
  // has at the end of its own step.
  b.flow().routedDepth[3][0] = a.flow().routedDepth[2][0];
  b.flow().routedVelocity[3][0] = a.flow().routedVelocity[2][0];
  SilentReporter reporter;
  // Node 3 is left out because it only supplies the downstream values for node 2.
  for (int32_t node = 0; node < 3; ++node) routeUnsteadyFlow(b.flow(), b.in(), node, 1, 0.0, reporter);
  EXPECT_EQ(a.flow().routedDepth[2], b.flow().routedDepth[2]);
  EXPECT_EQ(a.flow().routedVelocity[2], b.flow().routedVelocity[2]);
  EXPECT_EQ(a.flow().routedArea[2], b.flow().routedArea[2]);
  EXPECT_EQ(a.flow().routedDischarge[1][2], b.flow().routedDischarge[1][2]);
  EXPECT_EQ(a.flow().hyporheicDischarge[2], b.flow().hyporheicDischarge[2]);
  // Two equal infinities would pass the comparisons above, so finiteness is checked separately.
  EXPECT_TRUE(std::isfinite(a.flow().routedDischarge[1][2]));
}

TEST(UnsteadyRouting, EvaporationCanTakeANodeBelowTheDryLimit) {
  ReachShape shape;
  shape.inflowDischarge = 0.01;
  UnsteadyReach reach(shape);
  testing::SchemeModel& s = reach.model();
  UnsteadyFlow& f = reach.flow();
  sweepSteady(reach);
  // 0.01 arrives; width 10 x rate 3e-6 x spacing 100 = 0.003 evaporates: 0.007 is left.
  RecordingReporter reporter;
  // The steady sweep left the node wet at 0.01, so it is the evaporation rate of 3e-6 that takes
  // it below the dry limit within this one call.
  routeUnsteadyFlow(f, s.in(), 0, 1, 3e-6, reporter);
  EXPECT_EQ(reporter.lines, (std::vector<std::string>{"The channel is going dry. "}));
  EXPECT_EQ(reporter.consoleText, "The channel is going dry. \n");
  EXPECT_EQ(reporter.logContents, "The channel is going dry. \n");
  EXPECT_EQ(f.dryFlags[0], 1);
  for (double value : {f.routedDepth[0][1], f.routedArea[0][1], f.routedPerimeter[0], f.routedHydraulicRadius[0],
                       f.routedTopWidth[0], f.routedHydraulicDepth[0], f.routedVelocity[0][0],
                       f.routedDischarge[1][0], f.hyporheicDischarge[0],
                       f.routedTemperature[0][0]}) {
    EXPECT_EQ(value, 0.0);
  }
  // Level 0 of the depth is set to 1.0 instead of zero, so the depth alone does not show that a
  // node is dry; the dry flag does.
  EXPECT_EQ(f.routedDepth[0][0], 1.0);
}

TEST(UnsteadyRouting, BedExchangeMixesCoarseAndFineMaterial) {
  for (const double fines : {0.0, 1.0}) {
    UnsteadyReach reach;
    testing::SchemeModel& s = reach.model();
    UnsteadyFlow& f = reach.flow();
    sweepSteady(reach);
    s.unsteady.bedMaterial.hydraulicConductivity.assign(3, 0.005);
    s.unsteady.bedMaterial.finesFraction.assign(3, fines);
    s.unsteady.reach.elevationSlope.assign(3, 0.001);
    SilentReporter reporter;
    routeUnsteadyFlow(f, s.in(), 0, 1, 0.0, reporter);
    // Without fines the node's own 0.005 counts. With fines of 1.0 it drops out entirely and 0.01
    // applies, a value this test does not set.
    const double conductivity = fines == 0.0 ? 0.005 : 0.01;
    // The head drop is slope times spacing, 0.001 x 100 = 0.1. The exchange is then 5e-7 times the
    // perimeter without fines, far below the discharge, so the cut to the discharge does not
    // interfere.
    EXPECT_EQ(f.hyporheicDischarge[0], 0.001 * f.routedPerimeter[0] * conductivity * (0.001 * 100.0)) << fines;
  }
}

// With a perimeter of at least 10 the formula gives 0.001 x 10 x 1000 x (1.0 x 100) = 1000 or
// more, against a discharge of about 5, so the cut applies at all three nodes.
TEST(UnsteadyRouting, BedExchangeIsCutToTheDischarge) {
  UnsteadyReach reach;
  testing::SchemeModel& s = reach.model();
  sweepSteady(reach);
  s.unsteady.bedMaterial.hydraulicConductivity.assign(3, 1000.0);
  s.unsteady.reach.elevationSlope.assign(3, 1.0);
  routeAll(reach, 1);
  for (int32_t node = 0; node < 3; ++node) {
    EXPECT_EQ(reach.flow().hyporheicDischarge[node], reach.flow().routedDischarge[1][node]) << node;
  }
}

TEST(UnsteadyRouting, ADryNodePassesOnlyTheInflowsBelowIt) {
  UnsteadyReach reach;
  testing::SchemeModel& s = reach.model();
  UnsteadyFlow& f = reach.flow();
  sweepSteady(reach);
  // Node 0 still receives the 5.0 of the steady flow but passes the new 0.001 on, which
  // leaves node 1 dry; node 2 starts again from its tributary alone.
  s.unsteady.forcing.inflow1Discharge[1] = 0.001;
  // The routing adds a tributary to the node of the same index, whereas the steady sweep adds it
  // to the node below.
  s.unsteady.lateralInflows.discharge[2][1] = 3.0;
  RecordingReporter reporter;
  routeAll(reach, 1, reporter);
  EXPECT_EQ(reporter.consoleText, "The channel is going dry. \n");
  EXPECT_EQ(reporter.logContents, "The channel is going dry. \n");
  // Node 0 stays wet although it passes on only 0.001, because its dry check goes by the arriving
  // 5.0.
  EXPECT_EQ(f.dryFlags, (IntSeries{0, 1, 0}));
  EXPECT_EQ(f.routedDischarge[1][0], 0.001);
  EXPECT_EQ(f.routedDischarge[1][1], 0.0);
  EXPECT_EQ(f.routedVelocity[2][0], 3.0 / f.routedArea[2][0]);
}

}  // namespace
}  // namespace calvora
