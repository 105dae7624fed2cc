/*
 * Hands a finished set-up over to the two records the solver reads, ModelState and SetupWorkspace.
 * Series are moved and scalars copied, in the order grid, reach, forcing, unsteady spacing and,
 * where present, the unsteady grid. The destinations share no storage with the set-up afterwards,
 * and the moved series must not be read from it again. Whatever still needs the set-up's series
 * has to run before this call.
 */
#include "model/model_state_bridge.h"

#include <utility>

namespace calvora {

void moveIntoModelState(ModelSetup&& setup, const RunSettings& settings, ModelState& state,
                        SetupWorkspace& workspace) {
  workspace.methodology = settings.methodology;
  // Read through the state's own reference to the configuration, so the state must already be
  // built on the inputs of this run.
  state.extinctionPathLength = state.config.extinctionPathLength();

  // A named rvalue reference is an lvalue, so the series below need a std::move of their own;
  // without it the assignment would copy.
  FineGrid& grid = setup.grid;
  state.timeStepCount = grid.timeStepCount;
  state.nodeCount = grid.nodeCount;
  workspace.stepSeconds = grid.stepSeconds;

  ReachDescription& reach = setup.reach;
  MorphologyAtNodes& morphology = reach.morphology;
  // reachOnUnsteadyNodes reads the widths and slopes of this same reach, so it must have finished
  // before they are moved out. The reference discharge stays behind in the set-up.
  state.bottomWidth = std::move(morphology.bottomWidth);
  state.referenceDepth = std::move(morphology.referenceDepth);
  state.bedSlope = std::move(morphology.bedSlope);
  state.sideSlope = std::move(morphology.sideSlope);
  state.terrainRow = std::move(morphology.terrainRow);
  state.terrainColumn = std::move(morphology.terrainColumn);
  ShadingAtNodes& shading = reach.shading;
  state.fixedShadeFraction = std::move(shading.fixedShadeFraction);
  state.fixedSkyViewFactor = std::move(shading.fixedSkyViewFactor);
  state.firstBank = std::move(shading.firstBank);
  state.secondBank = std::move(shading.secondBank);
  state.groundElevation = std::move(shading.groundElevation);
  state.channelAzimuth = std::move(shading.channelAzimuth);
  BedSediment& bed = reach.bed;
  workspace.sedimentDepthByNode = std::move(bed.sedimentDepth);
  // This is the thermal conductivity in W/(m K) of the sediment class, not a class number.
  workspace.sedimentClassValue = std::move(bed.conductivity);
  // The first series has one element per fine step and the next one per node, so they cannot stand
  // in for each other although both hold the same temperature.
  workspace.groundwaterTemperatureSteps = std::move(bed.groundwaterTemperatureSteps);
  workspace.groundwaterTemperature = std::move(bed.groundwaterTemperature);
  ChannelGeometry& geometry = reach.geometry;
  state.flowDepth = std::move(geometry.flowDepth);
  state.topWidth = std::move(geometry.topWidth);
  state.flowArea = std::move(geometry.flowArea);
  state.wettedPerimeter = std::move(geometry.wettedPerimeter);
  NodeFlows& flows = reach.flows;
  workspace.nodeVolume = std::move(flows.volume);
  // Only the flows already multiplied by 60 cross over; the m3/s series stay in the set-up, so
  // readers of the workspace must not scale again.
  workspace.faceDischargePerStep = std::move(flows.faceDischargePerStep);
  workspace.groundwaterInflowPerStep = std::move(flows.groundwaterInflowPerStep);

  ForcingSeries& forcing = setup.forcing;
  workspace.directRadiationSeries = std::move(forcing.directRadiation);
  workspace.diffuseRadiationSeries = std::move(forcing.diffuseRadiation);
  workspace.airTemperatureSeries = std::move(forcing.airTemperature);
  workspace.relativeHumiditySeries = std::move(forcing.relativeHumidity);
  workspace.windSpeedSeries = std::move(forcing.windSpeed);
  workspace.cloudCoverSeries = std::move(forcing.cloudCover);
  workspace.upstreamTemperatureSeries = std::move(forcing.upstreamTemperature);
  workspace.hourOfDaySeries = std::move(forcing.hourOfDay);
  // The sun's angles and the reflectivity go to the state, while the weather series above go to
  // the workspace.
  state.solarAzimuth = std::move(forcing.solarAzimuth);
  state.solarAltitude = std::move(forcing.solarAltitude);
  state.surfaceReflectivity = std::move(forcing.surfaceReflectivity);

  UnsteadySpacing& spacing = setup.unsteadySpacing;
  // The spacing is filled for runs without an unsteady grid too, so a nonzero unsteady node count
  // does not prove that the unsteady series exist.
  state.distanceStep = spacing.distanceStep;
  state.unsteadyTimeStep = spacing.timeStep;
  state.unsteadyStepCount = spacing.stepCount;
  state.unsteadyNodeCount = spacing.nodeCount;
  workspace.strideNodes = std::move(spacing.strideNodes);

  // Must come before the dereference, which is undefined on an empty optional. On this return the
  // time axis and the unsteady series keep what they held, which is empty in a newly built state.
  if (!setup.unsteady) return;
  UnsteadyGrid& unsteady = *setup.unsteady;
  workspace.unsteadyNodeDistances = std::move(unsteady.nodeDistances);
  state.timeAxis = std::move(unsteady.timeAxis);
  UnsteadyForcing& onSteps = unsteady.forcing;
  state.upstreamTemperatureUnsteady = std::move(onSteps.upstreamTemperature);
  state.inflow1DischargeUnsteady = std::move(onSteps.inflow1Discharge);
  state.inflow2DischargeUnsteady = std::move(onSteps.inflow2Discharge);
  state.inflow3DischargeUnsteady = std::move(onSteps.inflow3Discharge);
  state.inflow2TemperatureUnsteady = std::move(onSteps.inflow2Temperature);
  state.inflow3TemperatureUnsteady = std::move(onSteps.inflow3Temperature);
  workspace.directRadiationUnsteady = std::move(onSteps.directRadiation);
  workspace.diffuseRadiationUnsteady = std::move(onSteps.diffuseRadiation);
  workspace.airTemperatureUnsteady = std::move(onSteps.airTemperature);
  workspace.relativeHumidityUnsteady = std::move(onSteps.relativeHumidity);
  workspace.cloudCoverUnsteady = std::move(onSteps.cloudCover);
  workspace.windSpeedUnsteady = std::move(onSteps.windSpeed);
  // The bed temperature changes its name here: the workspace calls it sediment temperature.
  workspace.sedimentTemperatureUnsteady = std::move(onSteps.bedTemperature);
  state.reflectivityUnsteady = std::move(unsteady.sun.surfaceReflectivity);
  state.solarAzimuthUnsteady = std::move(unsteady.sun.solarAzimuth);
  state.solarAltitudeUnsteady = std::move(unsteady.sun.solarAltitude);
  UnsteadyReach& onNodes = unsteady.reach;
  state.unsteadySideSlope = std::move(onNodes.sideSlope);
  state.unsteadyRoughness = std::move(onNodes.roughness);
  state.unsteadyBedSlope = std::move(onNodes.bedSlope);
  state.unsteadyNodeDischarge = std::move(onNodes.discharge);
  state.unsteadyBottomWidth = std::move(onNodes.bottomWidth);
  // Sampled from the groundwater temperature interpolated along the reach, whereas
  // unsteadyGroundwaterTemperature comes from the per-node series through a different list of
  // nodes.
  state.unsteadyHyporheicTemperature = std::move(onNodes.hyporheicTemperature);
  state.unsteadyElevationSlope = std::move(onNodes.elevationSlope);
  state.lateralGroundwaterFlow = std::move(onNodes.lateralGroundwaterFlow);
  state.unsteadyGroundwaterTemperature = std::move(onNodes.groundwaterTemperature);
  // Hydraulic conductivity of the bed, not to be confused with the thermal one moved to the
  // workspace above.
  state.unsteadyHydraulicConductivity = std::move(unsteady.bedMaterial.hydraulicConductivity);
  state.unsteadyFinesFraction = std::move(unsteady.bedMaterial.finesFraction);
  // The lateral inflows are split: discharge in the state, temperature in the workspace. Code that
  // mixes them in needs both records.
  state.lateralInflowDischarge = std::move(unsteady.lateralInflows.discharge);
  workspace.lateralInflowTemperature = std::move(unsteady.lateralInflows.temperature);
}

}  // namespace calvora
