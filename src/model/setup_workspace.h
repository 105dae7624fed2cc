// Quantities that live only while the solver runs: grids, the reach and forcing
// series the set-up derives, and the volumes and face discharges of the fine nodes.
// Written by the set-up stages, read by the flux operations and the schemes.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "base/series.h"
#include "model/run_settings.h"

namespace calvora {

struct SetupWorkspace {
  std::optional<Methodology> methodology;  // nothing for a wrong code

  // --- Grids
  Series timeStepIndices;        // 1 .. timeStepCount
  Series nodeCoordinates;        // 1 .. nodeCount; node k has coordinate k + 1
  double stepSeconds = 0.0;      // always 60.0
  Series unsteadyStepIndices;    // 1 .. unsteadyStepCount
  Series unsteadyNodeDistances;  // i * distanceStep, element 0 = 1.0
  IntSeries strideNodes;         // fine node of each unsteady node, stride mapping
  IntSeries scaledNodes;         // fine node of each unsteady node, scaled mapping

  // --- Reach data at the nodes
  Series nodeDischarge;       // stream discharge per node (GW_Discharge.dat)
  Series referenceDischarge;  // Morphology.dat column 6 per node
  std::array<double, 3> inflowNodes{};  // node numbers (1-based) of inflows 1..3
  // Inflow.dat rows 2 .. n: discharges Q1..Q3 and temperatures T1..T3 per forcing row.
  Series inflow1Discharge, inflow2Discharge, inflow3Discharge;
  Series inflow1Temperature, inflow2Temperature, inflow3Temperature;
  Series bedElevation;  // per node

  // --- Fine forcing series, one element per forcing row
  Series directRadiationSeries, diffuseRadiationSeries;
  Series airTemperatureSeries, relativeHumiditySeries, windSpeedSeries, cloudCoverSeries;
  Series upstreamTemperatureSeries;
  Series hourOfDaySeries;
  Series sedimentTemperatureSeries;  // the bed temperature of Weather.dat

  // --- Forcing on the unsteady time grid, one element per unsteady step
  Series directRadiationUnsteady, diffuseRadiationUnsteady;
  Series airTemperatureUnsteady, relativeHumidityUnsteady, cloudCoverUnsteady, windSpeedUnsteady;
  Series sedimentTemperatureUnsteady;
  Matrix lateralInflowTemperature;  // [unsteady node][unsteady step]

  // --- Bed sediment
  Series bedDistances;  // element 0 becomes 1.0 after the class lookup
  Series sedimentDepthByNode, groundwaterTemperatureAlongReach;
  Series classValues;
  Series sedimentClassValue;           // thermal conductivity per node
  Series groundwaterTemperatureSteps;  // per fine step
  Series groundwaterTemperature;       // per node

  // --- Channel geometry, volumes and flows of the fine grid. The discharge of a node
  // (nodeDischarge) is the same at every step, and so is everything derived from it.
  std::vector<float> channelSideAngle;    // per node, radians
  Series roughnessCoefficient;            // per node
  Series nodeVolume;                      // per node, m3
  Series faceDischarge;                   // [nodeCount + 1]; face f is upstream of node f
  Series groundwaterInflow;               // per node
  Series faceDischargePerStep;            // faceDischarge * 60
  Series groundwaterInflowPerStep;        // groundwaterInflow * 60
};

}  // namespace calvora
