// The reach at the fine nodes, one element per node: morphology, shading obstacles of
// both banks, bed sediment, channel geometry, volumes and flows. Built once by the
// set-up stages from the reach files and the fine grid; const after the set-up.
#pragma once

#include <array>
#include <vector>

#include "base/series.h"
#include "inputs/records.h"

namespace calvora {

// Morphology.dat at the nodes (terrain cells by the upstream-step rule).
struct MorphologyAtNodes {
  Series bottomWidth, referenceDepth, referenceDischarge, bedSlope, sideSlope;
  Series terrainRow, terrainColumn;  // the node's DEM.txt cell (1-based; 0 for none)
};

// ShadingPercent.dat and Shading.dat at the nodes.
struct ShadingAtNodes {
  Series fixedShadeFraction, fixedSkyViewFactor;
  BankObstacleSeries firstBank, secondBank;  // building heights placed, not interpolated
  Series groundElevation;                    // m above sea level
  Series channelAzimuth;                     // rad clockwise from north
};

// BedData.dat at the nodes.
struct BedSediment {
  Series sedimentDepth;                     // m, the conduction depth
  Series groundwaterTemperatureAlongReach;  // interpolated, °C
  Series conductivity;                      // of the nearest row's sediment class, W/(m K)
  Series groundwaterTemperature;            // per node: data row 2's temperature
  Series groundwaterTemperatureSteps;       // per fine step: the same temperature
};

// The V-shaped section of every node at its discharge (Manning).
struct ChannelGeometry {
  std::vector<float> sideAngle;  // radians, single precision
  Series roughness;
  Series flowDepth, topWidth, flowArea, wettedPerimeter;
};

// Volumes and flows of the fine nodes; face f is upstream of node f.
struct NodeFlows {
  Series volume;                    // m3
  Series faceDischarge;             // [nodeCount + 1], m3/s
  Series groundwaterInflow;         // m3/s
  Series faceDischargePerStep;      // faceDischarge * 60
  Series groundwaterInflowPerStep;  // groundwaterInflow * 60
};

struct ReachDescription {
  Series discharge;  // GW_Discharge.dat, m3/s; the same at every step
  std::array<double, 3> inflowNodes{};  // node numbers (1-based) of inflows 1 .. 3
  MorphologyAtNodes morphology;
  ShadingAtNodes shading;
  Series bedElevation;  // m, from the first node's ground elevation down the bed slopes
  BedSediment bed;
  ChannelGeometry geometry;
  NodeFlows flows;
};

}  // namespace calvora
