#include "model/setup.h"

#include <gtest/gtest.h>

#include "setup_fixture.h"
#include "support/working_folder.h"

namespace calvora {
namespace {

using testing::RunState;
using testing::smallReach;

// Runs the whole set-up on the small reach in the test's working folder; keeps its
// console text and log. The explicit scheme's methodology builds the unsteady grid too.
testing::ConfigValues withMethodology(const char* methodology) {
  testing::ConfigValues values;
  values.methodology = methodology;
  return values;
}

struct SetupRun {
  explicit SetupRun(const char* methodology = "2") : run(smallReach(withMethodology(methodology))) {
    ::testing::internal::CaptureStdout();
    runSetup(*run.state, run.setup);
    console = ::testing::internal::GetCapturedStdout();
    log = testing::readWholeFile("log.txt");
  }
  RunState run;
  std::string console, log;
};

using WholeSetup = testing::WorkingFolderTest;

TEST_F(WholeSetup, ConsoleLinesAndLogAppendsInOrder) {
  SetupRun setup;
  EXPECT_EQ(setup.console,
            "+++++++++++++++++++++++++++++++++++++++++++++++\n"
            "Starting the Calvora calculations...\n"
            "\n"
            "Calculating time steps and nodes...\n"
            "...done!\n"
            "\n"
            "Interpolating longitudinal data in space...\n"
            "...done!\n"
            "\n"
            "Interpolating temporal data in time...\n"
            "...done!\n"
            "Computing volumes of nodes, discharge rates and groundwater inflow rates...\n"
            "...done!\n");
  EXPECT_EQ(setup.log,
            "Starting the Calvora calculations...\n"
            "Calculating time steps and nodes...\n"
            "\n"
            "Interpolating longitudinal data in space...\n"
            "Interpolating temporal data in time...\n"
            "Computing volumes of nodes, discharge rates and groundwater inflow rates...\n");
}

TEST_F(WholeSetup, FillsBothGrids) {
  SetupRun run;
  const ModelState& state = *run.run.state;
  const SetupWorkspace& setup = run.run.setup;
  EXPECT_EQ(state.nodeCount, 20);
  EXPECT_EQ(state.timeStepCount, 3);
  EXPECT_EQ(setup.stepSeconds, 60.0);
  EXPECT_EQ(state.unsteadyStepCount, 180);
  EXPECT_EQ(state.unsteadyNodeCount, 5);  // trunc(20 / 5 + 1)
  EXPECT_EQ(setup.strideNodes, (IntSeries{0, 4, 8, 12, 16}));
  EXPECT_EQ(setup.unsteadyNodeDistances, (Series{1, 5, 10, 15, 20}));
  EXPECT_EQ(state.timeAxis, (Series{0, 60, 120, 180}));
  EXPECT_EQ(state.extinctionPathLength, 8.0);

  // One reflectivity per forcing row; the zenith 2.0 of row 0 is below the horizon.
  ASSERT_EQ(state.surfaceReflectivity.size(), 4u);
  EXPECT_EQ(state.surfaceReflectivity[0], 1.0);
  EXPECT_EQ(state.reflectivityUnsteady.size(), 180u);
  EXPECT_EQ(state.reflectivityUnsteady[179], state.surfaceReflectivity[3]);

  // Inflows 2 and 3 at nodes 7 and 13 enter unsteady rows 1 and 2.
  EXPECT_EQ(state.lateralInflowDischarge[1], state.inflow2DischargeUnsteady);
  EXPECT_EQ(state.lateralInflowDischarge[2], state.inflow3DischargeUnsteady);
  EXPECT_EQ(state.lateralInflowDischarge[0], Series(180, 0.0));

  // The geometry and flows of the fine grid: one value per node (face), the same at every step.
  for (const Series* series : {&state.flowDepth, &state.topWidth, &state.flowArea, &state.wettedPerimeter,
                               &setup.nodeVolume, &setup.groundwaterInflowPerStep}) {
    EXPECT_EQ(series->size(), 20u);
  }
  EXPECT_EQ(setup.faceDischargePerStep.size(), 21u);
}

// The fine-grid schemes never read the unsteady grid, so the set-up leaves it unbuilt.
TEST_F(WholeSetup, FineGridSchemesLeaveTheUnsteadyGridUnbuilt) {
  for (const char* methodology : {"1", "3"}) {
    SetupRun run(methodology);
    const ModelState& state = *run.run.state;
    EXPECT_TRUE(state.timeAxis.empty());
    EXPECT_TRUE(state.reflectivityUnsteady.empty());
    EXPECT_TRUE(state.lateralInflowDischarge.empty());
    EXPECT_TRUE(run.run.setup.unsteadyNodeDistances.empty());
    EXPECT_EQ(state.surfaceReflectivity.size(), 4u);
    EXPECT_EQ(run.run.setup.nodeVolume.size(), 20u);
  }
}

TEST_F(WholeSetup, ReachDataAtTheNodesAndUnsteadyNodes) {
  SetupRun run;
  const ModelState& state = *run.run.state;
  const SetupWorkspace& setup = run.run.setup;
  EXPECT_DOUBLE_EQ(setup.nodeDischarge[9], 1.1);  // coordinate 10 between 0 and 20
  EXPECT_DOUBLE_EQ(state.bottomWidth[4], 2.5);
  EXPECT_EQ(state.terrainRow[8], 1.0);  // coordinate 9: row at 0
  EXPECT_EQ(state.terrainRow[9], 2.0);  // coordinate 10: row at 10
  EXPECT_EQ(state.terrainColumn[19], 5.0);
  EXPECT_EQ(setup.inflowNodes, (std::array<double, 3>{1, 7, 13}));
  EXPECT_EQ(setup.inflow2Temperature, (Series{11.0, 11.5, 12.0}));
  EXPECT_DOUBLE_EQ(state.firstBank.bankHeight[4], 53.0);  // 3 at 0, 103 at 10: coordinate 5
  EXPECT_EQ(state.firstBank.buildingHeight[3], 5.0);          // first row stamps nodes 0 .. 5
  EXPECT_EQ(state.firstBank.buildingHeight[15], 205.0);       // the last row wins node 15
  EXPECT_EQ(setup.sedimentClassValue[0], 1.2);
  EXPECT_EQ(setup.sedimentClassValue[19], 1.4);
  EXPECT_EQ(state.unsteadyGroundwaterTemperature, Series(5, 10.5));

  // Bed elevation: the ground elevation of the first node (27, between 17 at 0 and 117
  // at 10), falling by 10 x 0.002 and then 10 x 0.003.
  EXPECT_DOUBLE_EQ(state.groundElevation[0], 27.0);
  EXPECT_DOUBLE_EQ(setup.bedElevation[19], 27.0 - 10 * 0.002 - 10 * 0.003);  // coordinate 20
  ASSERT_EQ(state.unsteadyElevationSlope.size(), 5u);
  EXPECT_EQ(state.unsteadyElevationSlope[0], state.unsteadyElevationSlope[1]);
  EXPECT_DOUBLE_EQ(state.unsteadyElevationSlope[1], (setup.bedElevation[0] - setup.bedElevation[4]) / 5.0);
  ASSERT_EQ(state.lateralGroundwaterFlow.size(), 5u);
  EXPECT_DOUBLE_EQ(state.lateralGroundwaterFlow[0], setup.nodeDischarge[4] - setup.nodeDischarge[0]);
  EXPECT_EQ(state.lateralGroundwaterFlow[4], state.lateralGroundwaterFlow[3]);
  EXPECT_EQ(state.unsteadyRoughness[2], setup.roughnessCoefficient[8]);
}

}  // namespace
}  // namespace calvora
