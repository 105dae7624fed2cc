// The record through which every stage of the solver communicates. The run driver
// builds it after the solar position; the set-up stages, the flux operations and the
// schemes fill it field group by field group; the result writer reads two matrices.
// Fields are grouped by the stage that writes them. The fine grid keeps two matrices of
// nodes × steps (the temperature and total flux it writes); its fluxes hold the step
// last evaluated and its channel geometry one value per node.
#pragma once

#include <cstdint>

#include "base/series.h"
#include "inputs/model_inputs.h"
#include "model/run_settings.h"
#include "sun/solar_position.h"
#include "sun/terrain_grid.h"

namespace calvora {

struct ModelState {
  // Builds the terrain grid (slope and aspect) from the inputs' DEM.
  ModelState(const ModelInputs& inputs, const SolarPosition& solarPosition);

  // --- Counts, codes and scalars (grid set-up; shadingMethod by the method choice)
  int32_t timeStepCount = 0;
  int32_t nodeCount = 0;
  ShadingMethod shadingMethod = ShadingMethod::unknown;
  double extinctionPathLength = 0.0;

  // --- Time axis (forcing set-up) and reflectivity per fine step
  Series timeAxis;
  Series surfaceReflectivity;

  // --- Shortwave outputs of the last all-node call
  Series directShortwaveSide1, directShortwaveSide2;
  Series diffuseShortwaveSide1, diffuseShortwaveSide2;

  // --- Reach data per fine node (reach interpolation)
  BankObstacleSeries firstBank, secondBank;  // building heights placed, not interpolated
  Series groundElevation, channelAzimuth;    // m above sea level; rad clockwise from north
  Series terrainRow, terrainColumn;          // the node's DEM.txt cell (1-based; 0 for none)
  Series solarAzimuth, solarAltitude;        // per forcing row, radians
  Series fixedShadeFraction, fixedSkyViewFactor;  // ShadingPercent.dat
  Series bottomWidth, referenceDepth, bedSlope, sideSlope;

  // --- Results of the fine grid, [node][step]: what its two result files show
  Matrix totalEnergyFlux;
  Matrix waterTemperature;

  // --- Fluxes of the fine grid at the step the flux operations last evaluated, [node]
  Series directShortwave, diffuseShortwave, netShortwave;
  Series netLongwave, atmosphericLongwave, landCoverLongwave, backLongwave;
  Series latentHeatFlux, sensibleHeatFlux;
  Series bedHeatFlux;

  // --- Bank geometry per fine node (sky view)
  Series skyViewFactor1, skyViewFactor2;
  Series vegetationAngle1, bankAngle1, buildingAngle1;
  Series vegetationAngle2, bankAngle2, buildingAngle2;

  // --- Channel geometry of the fine grid, [node] (volumes set-up). A node's discharge
  // is the same at every step, and so is its geometry.
  Series flowDepth, topWidth, flowArea, wettedPerimeter;

  // --- Crank-Nicolson solution of the last linear system
  Series implicitSolution;

  // --- Unsteady grid: counts
  double distanceStep = 0.0;
  double unsteadyTimeStep = 0.0;
  int32_t unsteadyStepCount = 0;
  int32_t unsteadyNodeCount = 0;

  // --- Unsteady grid: sun on the unsteady steps
  Series reflectivityUnsteady, solarAzimuthUnsteady, solarAltitudeUnsteady;

  // --- Unsteady grid: inflows and reach data (the explicit scheme's flow state is its own)
  Matrix lateralInflowDischarge;  // [unsteady node][unsteady step]
  Series inflow1DischargeUnsteady, inflow2DischargeUnsteady, inflow3DischargeUnsteady;
  Series upstreamTemperatureUnsteady, inflow2TemperatureUnsteady, inflow3TemperatureUnsteady;
  Series unsteadyBottomWidth;
  Series unsteadySideSlope, unsteadyRoughness, unsteadyBedSlope;
  Series unsteadyNodeDischarge, lateralGroundwaterFlow;
  Series unsteadyGroundwaterTemperature;
  Series unsteadyHydraulicConductivity, unsteadyFinesFraction;  // BedData.dat
  Series unsteadyHyporheicTemperature;  // of the water returning from the bed, °C
  Series unsteadyElevationSlope;

  // --- References
  const ConfigFile& config;
  const ModelInputs& inputs;
  const SolarPosition& solarPosition;
  TerrainGrid terrain;
  const DemData& dem;

  // --- Configuration values the flux operations read in their hot loops, read once
  // by the method choice before any scheme runs.
  double shadowOffsetFactor = 0.0;
  SensibleHeatMethod sensibleHeatMethod = SensibleHeatMethod::unknown;
};

}  // namespace calvora
