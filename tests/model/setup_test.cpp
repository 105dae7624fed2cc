#include "model/setup.h"

#include <gtest/gtest.h>

#include "model/run_settings.h"
#include "setup_fixture.h"
#include "support/recording_reporter.h"

namespace calvora {
namespace {

using testing::RunInputs;
using testing::smallReach;

// Runs the whole set-up on the small reach; keeps what it reported. The explicit
// scheme's methodology builds the unsteady grid too.
testing::ConfigValues withMethodology(const char* methodology) {
  testing::ConfigValues values;
  values.methodology = methodology;
  return values;
}

struct SetupRun {
  explicit SetupRun(const char* methodology = "2")
      : run(smallReach(withMethodology(methodology))),
        setup(runSetup(*run.inputs, run.sun, readRunSettings(run.inputs->config), reporter)) {}
  RunInputs run;
  testing::RecordingReporter reporter;
  ModelSetup setup;
};

TEST(WholeSetup, ConsoleLinesAndLogAppendsInOrder) {
  const SetupRun run;
  EXPECT_EQ(run.reporter.consoleText,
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
  EXPECT_EQ(run.reporter.logContents,
            "Starting the Calvora calculations...\n"
            "Calculating time steps and nodes...\n"
            "\n"
            "Interpolating longitudinal data in space...\n"
            "Interpolating temporal data in time...\n"
            "Computing volumes of nodes, discharge rates and groundwater inflow rates...\n");
  // The three stage lines reach both destinations; the opening block is console text and
  // a log line of its own.
  EXPECT_EQ(run.reporter.lines, (std::vector<std::string>{
                                    "Interpolating longitudinal data in space...",
                                    "Interpolating temporal data in time...",
                                    "Computing volumes of nodes, discharge rates and groundwater inflow rates..."}));
}

TEST(WholeSetup, FillsBothGrids) {
  const SetupRun run;
  const ModelSetup& setup = run.setup;
  EXPECT_EQ(setup.grid.nodeCount, 20);
  EXPECT_EQ(setup.grid.timeStepCount, 3);
  EXPECT_EQ(setup.grid.stepSeconds, 60.0);
  EXPECT_EQ(setup.unsteadySpacing.stepCount, 180);
  EXPECT_EQ(setup.unsteadySpacing.nodeCount, 5);  // trunc(20 / 5 + 1)
  EXPECT_EQ(setup.unsteadySpacing.strideNodes, (IntSeries{0, 4, 8, 12, 16}));
  ASSERT_TRUE(setup.unsteady);
  const UnsteadyGrid& unsteady = *setup.unsteady;
  EXPECT_EQ(unsteady.nodeDistances, (Series{1, 5, 10, 15, 20}));
  EXPECT_EQ(unsteady.timeAxis, (Series{0, 60, 120, 180}));

  // One reflectivity per forcing row; the zenith 2.0 of row 0 is below the horizon.
  ASSERT_EQ(setup.forcing.surfaceReflectivity.size(), 4u);
  EXPECT_EQ(setup.forcing.surfaceReflectivity[0], 1.0);
  EXPECT_EQ(unsteady.sun.surfaceReflectivity.size(), 180u);
  EXPECT_EQ(unsteady.sun.surfaceReflectivity[179], setup.forcing.surfaceReflectivity[3]);

  // Inflows 2 and 3 at nodes 7 and 13 enter unsteady rows 1 and 2.
  EXPECT_EQ(unsteady.lateralInflows.discharge[1], unsteady.forcing.inflow2Discharge);
  EXPECT_EQ(unsteady.lateralInflows.discharge[2], unsteady.forcing.inflow3Discharge);
  EXPECT_EQ(unsteady.lateralInflows.discharge[0], Series(180, 0.0));

  // The geometry and flows of the fine grid: one value per node (face), the same at every step.
  const ReachDescription& reach = setup.reach;
  for (const Series* series : {&reach.geometry.flowDepth, &reach.geometry.topWidth, &reach.geometry.flowArea,
                               &reach.geometry.wettedPerimeter, &reach.flows.volume,
                               &reach.flows.groundwaterInflowPerStep}) {
    EXPECT_EQ(series->size(), 20u);
  }
  EXPECT_EQ(reach.flows.faceDischargePerStep.size(), 21u);
}

// The fine-grid schemes never read the unsteady grid, so the set-up leaves it unbuilt.
TEST(WholeSetup, FineGridSchemesLeaveTheUnsteadyGridUnbuilt) {
  for (const char* methodology : {"1", "3"}) {
    const SetupRun run(methodology);
    EXPECT_FALSE(run.setup.unsteady) << methodology;
    EXPECT_EQ(run.setup.forcing.surfaceReflectivity.size(), 4u);
    EXPECT_EQ(run.setup.reach.flows.volume.size(), 20u);
  }
}

TEST(WholeSetup, ReachDataAtTheNodesAndUnsteadyNodes) {
  const SetupRun run;
  const ReachDescription& reach = run.setup.reach;
  const UnsteadyReach& onUnsteadyNodes = run.setup.unsteady->reach;
  EXPECT_DOUBLE_EQ(reach.discharge[9], 1.1);  // coordinate 10 between 0 and 20
  EXPECT_DOUBLE_EQ(reach.morphology.bottomWidth[4], 2.5);
  EXPECT_EQ(reach.morphology.terrainRow[8], 1.0);  // coordinate 9: row at 0
  EXPECT_EQ(reach.morphology.terrainRow[9], 2.0);  // coordinate 10: row at 10
  EXPECT_EQ(reach.morphology.terrainColumn[19], 5.0);
  EXPECT_EQ(reach.inflowNodes, (std::array<double, 3>{1, 7, 13}));
  EXPECT_EQ(run.setup.forcing.tributaries.inflow2Temperature, (Series{11.0, 11.5, 12.0}));
  EXPECT_DOUBLE_EQ(reach.shading.firstBank.bankHeight[4], 53.0);  // 3 at 0, 103 at 10: coordinate 5
  EXPECT_EQ(reach.shading.firstBank.buildingHeight[3], 5.0);      // first row stamps nodes 0 .. 5
  EXPECT_EQ(reach.shading.firstBank.buildingHeight[15], 205.0);   // the last row wins node 15
  EXPECT_EQ(reach.bed.conductivity[0], 1.2);
  EXPECT_EQ(reach.bed.conductivity[19], 1.4);
  EXPECT_EQ(onUnsteadyNodes.groundwaterTemperature, Series(5, 10.5));

  // Bed elevation: the ground elevation of the first node (27, between 17 at 0 and 117
  // at 10), falling by 10 x 0.002 and then 10 x 0.003.
  EXPECT_DOUBLE_EQ(reach.shading.groundElevation[0], 27.0);
  EXPECT_DOUBLE_EQ(reach.bedElevation[19], 27.0 - 10 * 0.002 - 10 * 0.003);  // coordinate 20
  ASSERT_EQ(onUnsteadyNodes.elevationSlope.size(), 5u);
  EXPECT_EQ(onUnsteadyNodes.elevationSlope[0], onUnsteadyNodes.elevationSlope[1]);
  EXPECT_DOUBLE_EQ(onUnsteadyNodes.elevationSlope[1], (reach.bedElevation[0] - reach.bedElevation[4]) / 5.0);
  ASSERT_EQ(onUnsteadyNodes.lateralGroundwaterFlow.size(), 5u);
  EXPECT_DOUBLE_EQ(onUnsteadyNodes.lateralGroundwaterFlow[0], reach.discharge[4] - reach.discharge[0]);
  EXPECT_EQ(onUnsteadyNodes.lateralGroundwaterFlow[4], onUnsteadyNodes.lateralGroundwaterFlow[3]);
  EXPECT_EQ(onUnsteadyNodes.roughness[2], reach.geometry.roughness[8]);
}

// The set-up takes the methodology of the settings it is given, never the configuration's
// code: the settings decide the roughness and whether the unsteady grid is built.
TEST(WholeSetup, FollowsTheSettingsItIsGiven) {
  const RunInputs run(smallReach(withMethodology("1")));
  RunSettings settings = readRunSettings(run.inputs->config);
  settings.methodology = Methodology::explicitUnsteady;
  testing::SilentReporter reporter;
  const ModelSetup setup = runSetup(*run.inputs, run.sun, settings, reporter);
  EXPECT_TRUE(setup.unsteady);
  EXPECT_EQ(setup.reach.geometry.roughness, Series(20, 0.04));  // the configuration's explicit roughness
}

}  // namespace
}  // namespace calvora
