/*
 * Checks that moveIntoModelState puts the values of a finished set-up into the right fields of
 * ModelState and SetupWorkspace. BridgedRun runs the set-up once, keeps its values and moves a
 * copy, so each test compares the destination with the kept source. One test uses methodology "1",
 * where the unsteady fields stay empty, the other "2", where the unsteady grid is present. The
 * comparisons are exact because values are handed over, not recomputed.
 */
#include "model/model_state_bridge.h"

#include <gtest/gtest.h>

#include "model/run_settings.h"
#include "model/setup.h"
#include "setup_fixture.h"
#include "support/recording_reporter.h"

namespace calvora {
namespace {

using testing::RunInputs;
using testing::smallReach;

// The set-up of the small reach moved into a model state and workspace, with a copy of
// the values to compare against.
struct BridgedRun {
  // The state is constructed from the inputs and sun of run, so run has to be complete first. The
  // two remaining steps, set-up and move, follow in the body because they need the settings.
  explicit BridgedRun(const char* methodology) : run(smallReach(withMethodology(methodology))), state(*run.inputs, run.sun) {
    settings = readRunSettings(run.inputs->config);
    testing::SilentReporter reporter;
    values = runSetup(*run.inputs, run.sun, settings, reporter);
    // The temporary ModelSetup is a copy that the move may empty; values itself stays intact for
    // the comparisons.
    moveIntoModelState(ModelSetup(values), settings, state, workspace);
  }
  // Static because it is called while run, the first member, is still being initialized; it must
  // not touch the object.
  static testing::ConfigValues withMethodology(const char* methodology) {
    testing::ConfigValues config;
    config.methodology = methodology;
    return config;
  }
  // Members are initialized in the order of declaration, whatever the initializer list says, so
  // run has to stay above state.
  RunInputs run;
  RunSettings settings;
  ModelSetup values;
  ModelState state;
  SetupWorkspace workspace;
};

TEST(ModelStateBridge, FineGridValuesReachTheirFields) {
  // Methodology "1" selects the Crank-Nicolson scheme.
  const BridgedRun bridged("1");
  const ModelSetup& v = bridged.values;
  const ModelState& state = bridged.state;
  const SetupWorkspace& workspace = bridged.workspace;
  EXPECT_EQ(workspace.methodology, Methodology::crankNicolson);
  // Compared with a literal, so this line depends on the configuration values that the fixture
  // supplies.
  EXPECT_EQ(state.extinctionPathLength, 8.0);
  EXPECT_EQ(state.nodeCount, v.grid.nodeCount);
  EXPECT_EQ(state.timeStepCount, v.grid.timeStepCount);
  EXPECT_EQ(workspace.stepSeconds, v.grid.stepSeconds);
  // The unsteady spacing is part of the set-up for this methodology too, so its steps and counts
  // arrive even though no unsteady grid is built.
  EXPECT_EQ(state.unsteadyTimeStep, v.unsteadySpacing.timeStep);
  EXPECT_EQ(state.distanceStep, v.unsteadySpacing.distanceStep);
  EXPECT_EQ(state.unsteadyNodeCount, v.unsteadySpacing.nodeCount);
  EXPECT_EQ(state.unsteadyStepCount, v.unsteadySpacing.stepCount);

  const ReachDescription& reach = v.reach;
  // The reach is divided between the two targets: morphology, shading and channel geometry go to
  // the state, bed and flow values to the workspace.
  EXPECT_EQ(state.bottomWidth, reach.morphology.bottomWidth);
  EXPECT_EQ(state.sideSlope, reach.morphology.sideSlope);
  EXPECT_EQ(state.bedSlope, reach.morphology.bedSlope);
  EXPECT_EQ(state.terrainRow, reach.morphology.terrainRow);
  EXPECT_EQ(state.terrainColumn, reach.morphology.terrainColumn);
  EXPECT_EQ(state.fixedShadeFraction, reach.shading.fixedShadeFraction);
  EXPECT_EQ(state.fixedSkyViewFactor, reach.shading.fixedSkyViewFactor);
  // The banks are compared through one field each, buildingHeight on the first and canopyLength on
  // the second.
  EXPECT_EQ(state.firstBank.buildingHeight, reach.shading.firstBank.buildingHeight);
  EXPECT_EQ(state.secondBank.canopyLength, reach.shading.secondBank.canopyLength);
  EXPECT_EQ(state.groundElevation, reach.shading.groundElevation);
  EXPECT_EQ(state.channelAzimuth, reach.shading.channelAzimuth);
  EXPECT_EQ(workspace.sedimentDepthByNode, reach.bed.sedimentDepth);
  // The bed's conductivity arrives under another name, sedimentClassValue; a rename on either side
  // has to keep this pairing.
  EXPECT_EQ(workspace.sedimentClassValue, reach.bed.conductivity);
  EXPECT_EQ(workspace.groundwaterTemperature, reach.bed.groundwaterTemperature);
  EXPECT_EQ(workspace.groundwaterTemperatureSteps, reach.bed.groundwaterTemperatureSteps);
  EXPECT_EQ(state.topWidth, reach.geometry.topWidth);
  EXPECT_EQ(state.flowArea, reach.geometry.flowArea);
  EXPECT_EQ(state.wettedPerimeter, reach.geometry.wettedPerimeter);
  // The flow area above goes to the state, but the volume belonging to it goes to the workspace as
  // nodeVolume.
  EXPECT_EQ(workspace.nodeVolume, reach.flows.volume);
  EXPECT_EQ(workspace.faceDischargePerStep, reach.flows.faceDischargePerStep);
  EXPECT_EQ(workspace.groundwaterInflowPerStep, reach.flows.groundwaterInflowPerStep);

  const ForcingSeries& forcing = v.forcing;
  // The weather series, the upstream temperature and the hour go to the workspace with the suffix
  // Series, while the sun's angles and the reflectivity go to the state under their own names.
  EXPECT_EQ(workspace.directRadiationSeries, forcing.directRadiation);
  EXPECT_EQ(workspace.diffuseRadiationSeries, forcing.diffuseRadiation);
  EXPECT_EQ(workspace.airTemperatureSeries, forcing.airTemperature);
  EXPECT_EQ(workspace.relativeHumiditySeries, forcing.relativeHumidity);
  EXPECT_EQ(workspace.windSpeedSeries, forcing.windSpeed);
  EXPECT_EQ(workspace.cloudCoverSeries, forcing.cloudCover);
  EXPECT_EQ(workspace.upstreamTemperatureSeries, forcing.upstreamTemperature);
  EXPECT_EQ(workspace.hourOfDaySeries, forcing.hourOfDay);
  EXPECT_EQ(state.solarAzimuth, forcing.solarAzimuth);
  EXPECT_EQ(state.solarAltitude, forcing.solarAltitude);
  EXPECT_EQ(state.surfaceReflectivity, forcing.surfaceReflectivity);

  // No unsteady grid: its fields stay empty.
  EXPECT_TRUE(state.timeAxis.empty());
  // One field of each target is enough here to show that neither received unsteady values.
  EXPECT_TRUE(state.lateralInflowDischarge.empty());
  EXPECT_TRUE(workspace.unsteadyNodeDistances.empty());
}

TEST(ModelStateBridge, UnsteadyValuesReachTheirFields) {
  // Methodology "2" selects the explicit unsteady scheme, for which the set-up also fills
  // values.unsteady.
  const BridgedRun bridged("2");
  // ASSERT leaves the test when there is no unsteady grid; with EXPECT the next line would still
  // dereference it.
  ASSERT_TRUE(bridged.values.unsteady);
  const UnsteadyGrid& u = *bridged.values.unsteady;
  const ModelState& state = bridged.state;
  const SetupWorkspace& workspace = bridged.workspace;
  EXPECT_EQ(workspace.methodology, Methodology::explicitUnsteady);
  // The stride mapping comes from the spacing, not from the unsteady grid u like the values after
  // it.
  EXPECT_EQ(workspace.strideNodes, bridged.values.unsteadySpacing.strideNodes);
  EXPECT_EQ(workspace.unsteadyNodeDistances, u.nodeDistances);
  EXPECT_EQ(state.timeAxis, u.timeAxis);
  // Of the unsteady forcing compared here, the upstream temperature and the inflow 1 discharge go
  // to the state; the weather and bed series below go to the workspace.
  EXPECT_EQ(state.upstreamTemperatureUnsteady, u.forcing.upstreamTemperature);
  EXPECT_EQ(state.inflow1DischargeUnsteady, u.forcing.inflow1Discharge);
  EXPECT_EQ(workspace.directRadiationUnsteady, u.forcing.directRadiation);
  EXPECT_EQ(workspace.diffuseRadiationUnsteady, u.forcing.diffuseRadiation);
  EXPECT_EQ(workspace.airTemperatureUnsteady, u.forcing.airTemperature);
  EXPECT_EQ(workspace.relativeHumidityUnsteady, u.forcing.relativeHumidity);
  EXPECT_EQ(workspace.cloudCoverUnsteady, u.forcing.cloudCover);
  EXPECT_EQ(workspace.windSpeedUnsteady, u.forcing.windSpeed);
  // Here too the name changes: the forcing's bedTemperature becomes the sediment temperature.
  EXPECT_EQ(workspace.sedimentTemperatureUnsteady, u.forcing.bedTemperature);
  // Reflectivity and sun angles on the unsteady steps come from u.sun, not from u.forcing.
  EXPECT_EQ(state.reflectivityUnsteady, u.sun.surfaceReflectivity);
  EXPECT_EQ(state.solarAzimuthUnsteady, u.sun.solarAzimuth);
  EXPECT_EQ(state.solarAltitudeUnsteady, u.sun.solarAltitude);
  // The reach values gain the prefix unsteady in the state, which keeps them apart from fine-grid
  // fields such as sideSlope and bedSlope; lateralGroundwaterFlow keeps its name.
  EXPECT_EQ(state.unsteadySideSlope, u.reach.sideSlope);
  EXPECT_EQ(state.unsteadyRoughness, u.reach.roughness);
  EXPECT_EQ(state.unsteadyBedSlope, u.reach.bedSlope);
  EXPECT_EQ(state.unsteadyBottomWidth, u.reach.bottomWidth);
  EXPECT_EQ(state.unsteadyHyporheicTemperature, u.reach.hyporheicTemperature);
  EXPECT_EQ(state.unsteadyElevationSlope, u.reach.elevationSlope);
  EXPECT_EQ(state.lateralGroundwaterFlow, u.reach.lateralGroundwaterFlow);
  EXPECT_EQ(state.unsteadyGroundwaterTemperature, u.reach.groundwaterTemperature);
  // Conductivity and fines fraction come from u.bedMaterial, which is separate from u.reach.
  EXPECT_EQ(state.unsteadyHydraulicConductivity, u.bedMaterial.hydraulicConductivity);
  EXPECT_EQ(state.unsteadyFinesFraction, u.bedMaterial.finesFraction);
  EXPECT_EQ(state.lateralInflowDischarge, u.lateralInflows.discharge);
  // The lateral inflows are split: the discharge goes to the state, the temperature to the
  // workspace.
  EXPECT_EQ(workspace.lateralInflowTemperature, u.lateralInflows.temperature);
}

}  // namespace
}  // namespace calvora
