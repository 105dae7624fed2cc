/*
 * Checks the path from forcing rows to unsteady steps: the rows give a time axis and one value per
 * row, these are interpolated to a value per step, and tributary inflows are then placed on grid
 * rows. The reach is built in memory with round spacings, so each expected number can be worked by
 * hand. The last test fills its own step series instead of taking them from the interpolation.
 */
#include "model/forcing_setup.h"

#include <gtest/gtest.h>

#include "model/grids.h"
#include "setup_fixture.h"

namespace calvora {
namespace {

using testing::RunInputs;
using testing::smallReach;

// Four forcing rows at the unsteady steps 0, 3600, 7200 and 10800.
RunInputs hourlyForcing() {
  auto inputs = smallReach();
  // fillForcing appends, so the rows that smallReach stored 60 steps apart must go first;
  // otherwise the series would hold both sets while rowCount still said 4.
  inputs->weather = {};
  inputs->solarRadiation = {};
  inputs->time = {};
  testing::fillForcing(*inputs, 4, 3600.0);
  // The constructor adds one solar position per weather row, so it has to run after the refill.
  return RunInputs(std::move(inputs));
}

TEST(TimeAxis, LastPointIsTheEndOfTheUnsteadyRun) {
  const RunInputs run = hourlyForcing();
  const auto axis = [&run](int32_t unsteadyStepCount) {
    return timeAxisFor(run.inputs->time.unsteadyStep, run.inputs->weather, unsteadyStepCount);
  };
  EXPECT_EQ(axis(10800), (Series{0, 3600, 7200, 10800}));
  // The last row stands at 10800, but the end of the run takes its place; no fifth point is added.
  EXPECT_EQ(axis(12000), (Series{0, 3600, 7200, 12000}));
}

TEST(ForcingSeries, OneElementPerForcingRow) {
  const RunInputs run = hourlyForcing();
  const ForcingSeries forcing = forcingSeries(*run.inputs, run.sun);
  // The fixture stores a fifth radiation row, a copy of 300, which must not show up here.
  EXPECT_EQ(forcing.directRadiation, (Series{0, 100, 200, 300}));
  EXPECT_EQ(forcing.hourOfDay, (Series{0, 1, 2, 3}));
  EXPECT_EQ(forcing.upstreamTemperature, (Series{12.0, 12.5, 13.0, 13.5}));
  EXPECT_EQ(forcing.bedTemperature, Series(4, 11.0));
  EXPECT_EQ(forcing.solarAzimuth, (Series{2.0, 2.1, 2.2, 2.3}));
  EXPECT_EQ(forcing.solarAltitude.size(), 4u);
  EXPECT_EQ(forcing.surfaceReflectivity.size(), run.sun.zenithSeries.size());
}

// Data row 1 holds the node numbers; the step rows follow up to the last data row.
TEST(ForcingSeries, TributariesAreTheStepRowsOfInflowDat) {
  const RunInputs run = hourlyForcing();
  const TributarySeries tributaries = tributarySeries(run.inputs->inflow);
  // The record also ends in a copy of its last row, so a second 1.2 here would mean that the copy
  // was read as a step.
  EXPECT_EQ(tributaries.inflow1Discharge, (Series{1.0, 1.1, 1.2}));
  EXPECT_EQ(tributaries.inflow1Temperature, (Series{12.0, 12.5, 13.0}));
  EXPECT_EQ(tributaries.inflow3Discharge, (Series{0.2, 0.25, 0.3}));
  EXPECT_EQ(tributaries.inflow3Temperature, (Series{14.0, 14.5, 15.0}));
  // Only the node row: no step rows.
  const InflowData nodesOnly = testing::inflowRows({{1, 0, 1, 0, 7, 0, 13}});
  EXPECT_TRUE(tributarySeries(nodesOnly).inflow2Temperature.empty());
}

TEST(ForcingSeries, UnsteadyStepsInterpolateAgainstTheTimeAxis) {
  const RunInputs run = hourlyForcing();
  ForcingSeries forcing = forcingSeries(*run.inputs, run.sun);
  // Three steps of Inflow.dat for four time points: the last value is held.
  TributarySeries& tributaries = forcing.tributaries;
  tributaries.inflow1Discharge = tributaries.inflow2Discharge = tributaries.inflow3Discharge = {1.0, 1.1, 1.2};
  tributaries.inflow1Temperature = tributaries.inflow2Temperature = tributaries.inflow3Temperature = {12, 13, 14};
  const UnsteadyForcing unsteady = forcingOnUnsteadySteps(forcing, Series{0, 3600, 7200, 10800}, countingSeries(10800));
  ASSERT_EQ(unsteady.directRadiation.size(), 10800u);
  EXPECT_EQ(unsteady.directRadiation[0], 100.0 / 3600.0 * 1.0);  // query 1, between rows 0 and 1
  EXPECT_EQ(unsteady.directRadiation[10799], 300.0);             // query 10800: row 3 exactly
  EXPECT_EQ(unsteady.inflow1Discharge[10799], 1.2);
  // Index i answers query i + 1: index 3599 is query 3600, exactly the second time point.
  EXPECT_EQ(unsteady.inflow3Temperature[3599], 13.0);
  // Query 8001 lies past 7200, where the last of the three values stands.
  EXPECT_EQ(unsteady.inflow1Discharge[8000], 1.2);
}

TEST(LateralInflows, TributariesEnterOnTheRowOfTheirNode) {
  UnsteadySpacing spacing;
  spacing.distanceStep = 100.0;
  spacing.nodeCount = 11;
  spacing.stepCount = 10;
  UnsteadyForcing forcing;
  forcing.inflow2Discharge = Series(10, 0.5);
  forcing.inflow2Temperature = Series(10, 9.0);
  forcing.inflow3Discharge = Series(10, 0.7);
  forcing.inflow3Temperature = Series(10, 8.0);
  // The row is the node number divided by the distance step, rounded down: 550 gives 5 and 1099.9
  // gives 10, the last row. The leading 1 adds nothing, so row 0 stays zero.
  LateralInflows inflows = lateralInflows(forcing, {1, 550, 1099.9}, spacing);
  ASSERT_EQ(inflows.discharge.size(), 11u);
  for (std::size_t row = 0; row < 11; ++row) {
    const double discharge = row == 5 ? 0.5 : (row == 10 ? 0.7 : 0.0);
    EXPECT_EQ(inflows.discharge[row], Series(10, discharge)) << row;
  }
  EXPECT_EQ(inflows.temperature[5], Series(10, 9.0));

  // The same node for both: inflow 3 overwrites inflow 2. A row past the grid is left out.
  inflows = lateralInflows(forcing, {1, 320, 399}, spacing);
  EXPECT_EQ(inflows.discharge[3], Series(10, 0.7));
  // 1100 gives row 11, one past the end, so only inflow 3 remains, on row 0.
  inflows = lateralInflows(forcing, {1, 1100, 5}, spacing);
  EXPECT_EQ(inflows.discharge[0], Series(10, 0.7));
  for (std::size_t row = 1; row < 11; ++row) EXPECT_EQ(inflows.discharge[row], Series(10, 0.0));
}

}  // namespace
}  // namespace calvora
