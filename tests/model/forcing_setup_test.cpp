#include "model/forcing_setup.h"

#include <gtest/gtest.h>

#include "model/grids.h"
#include "setup_fixture.h"

namespace calvora {
namespace {

using testing::RunState;
using testing::smallReach;

// Four forcing rows at the unsteady steps 0, 3600, 7200 and 10800.
struct ForcingRun {
  explicit ForcingRun(int32_t unsteadyStepCount)
      : run([] {
          auto inputs = smallReach();
          inputs->weather = {};
          inputs->solarRadiation = {};
          inputs->time = {};
          testing::fillForcing(*inputs, 4, 3600.0);
          return inputs;
        }()) {
    ModelState& state = *run.state;
    state.unsteadyStepCount = unsteadyStepCount;
    buildTimeAxis(state);
    buildForcingSeries(state, run.setup);
    run.setup.unsteadyStepIndices = countingSeries(unsteadyStepCount);
  }
  RunState run;
};

TEST(TimeAxis, LastPointIsTheEndOfTheUnsteadyRun) {
  EXPECT_EQ(ForcingRun(10800).run.state->timeAxis, (Series{0, 3600, 7200, 10800}));
  EXPECT_EQ(ForcingRun(12000).run.state->timeAxis, (Series{0, 3600, 7200, 12000}));
}

TEST(ForcingSeries, OneElementPerForcingRow) {
  ForcingRun forcing(10800);
  const SetupWorkspace& setup = forcing.run.setup;
  EXPECT_EQ(setup.directRadiationSeries, (Series{0, 100, 200, 300}));
  EXPECT_EQ(setup.hourOfDaySeries, (Series{0, 1, 2, 3}));
  EXPECT_EQ(setup.upstreamTemperatureSeries, (Series{12.0, 12.5, 13.0, 13.5}));
  copySolarAngles(*forcing.run.state);
  EXPECT_EQ(forcing.run.state->solarAzimuth.size(), 4u);
}

TEST(ForcingSeries, UnsteadyStepsInterpolateAgainstTheTimeAxis) {
  ForcingRun forcing(10800);
  ModelState& state = *forcing.run.state;
  SetupWorkspace& setup = forcing.run.setup;
  // Three steps of Inflow.dat for four time points: the last value is held.
  setup.inflow1Discharge = setup.inflow2Discharge = setup.inflow3Discharge = {1.0, 1.1, 1.2};
  setup.inflow1Temperature = setup.inflow2Temperature = setup.inflow3Temperature = {12, 13, 14};
  interpolateForcingToUnsteadySteps(state, setup);
  ASSERT_EQ(setup.directRadiationUnsteady.size(), 10800u);
  EXPECT_EQ(setup.directRadiationUnsteady[0], 100.0 / 3600.0 * 1.0);  // query 1, between rows 0 and 1
  EXPECT_EQ(setup.directRadiationUnsteady[10799], 300.0);             // query 10800: row 3 exactly
  EXPECT_EQ(state.inflow1DischargeUnsteady[10799], 1.2);
  EXPECT_EQ(state.inflow3TemperatureUnsteady[3599], 13.0);
  EXPECT_EQ(state.inflow1DischargeUnsteady[8000], 1.2);
}

TEST(LateralInflows, TributariesEnterOnTheRowOfTheirNode) {
  ForcingRun forcing(10);
  ModelState& state = *forcing.run.state;
  SetupWorkspace& setup = forcing.run.setup;
  state.distanceStep = 100.0;
  state.unsteadyNodeCount = 11;
  state.inflow2DischargeUnsteady = Series(10, 0.5);
  state.inflow2TemperatureUnsteady = Series(10, 9.0);
  state.inflow3DischargeUnsteady = Series(10, 0.7);
  state.inflow3TemperatureUnsteady = Series(10, 8.0);
  setup.inflowNodes = {1, 550, 1099.9};
  buildLateralInflows(state, setup);
  ASSERT_EQ(state.lateralInflowDischarge.size(), 11u);
  for (std::size_t row = 0; row < 11; ++row) {
    const double discharge = row == 5 ? 0.5 : (row == 10 ? 0.7 : 0.0);
    EXPECT_EQ(state.lateralInflowDischarge[row], Series(10, discharge)) << row;
  }
  EXPECT_EQ(setup.lateralInflowTemperature[5], Series(10, 9.0));

  // The same node for both: inflow 3 overwrites inflow 2. A row past the grid is left out.
  setup.inflowNodes = {1, 320, 399};
  buildLateralInflows(state, setup);
  EXPECT_EQ(state.lateralInflowDischarge[3], Series(10, 0.7));
  setup.inflowNodes = {1, 1100, 5};
  buildLateralInflows(state, setup);
  EXPECT_EQ(state.lateralInflowDischarge[0], Series(10, 0.7));
  for (std::size_t row = 1; row < 11; ++row) EXPECT_EQ(state.lateralInflowDischarge[row], Series(10, 0.0));
}

}  // namespace
}  // namespace calvora
