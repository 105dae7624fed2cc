// Reach data at the fine nodes: stream discharge, tributary inflows, morphology and
// shading interpolated from the reach files, the bed elevation profile, and the reach
// properties copied onto the unsteady nodes.
#pragma once

#include "base/series.h"
#include "model/model_state.h"
#include "model/setup_workspace.h"

namespace calvora {

// Upstream-step rule: walking the nodes from the last to the first with a row cursor
// that starts at the last row, a node takes the row's values when its coordinate is
// not below the row's truncated distance; the cursor moves up one row once the row's
// distance is not below the coordinate, and never above the first data row. Nodes
// upstream of the first row's distance keep 0.
void fillUpstreamSteps(const Series& distances, const Series& firstValues, const Series& secondValues,
                       const Series& nodeCoordinates, Series& firstOut, Series& secondOut);

// Writes the building heights of each row onto the node indices trunc(distance + o)
// (the distance used as a 0-based node index), rows in file order: the last row
// covers o = -5 .. -1, the first row o = 0 .. +5, every other row o = -5 .. +5.
// Indices outside the nodes are skipped. The outputs are resized to nodeCount zeros.
void stampBuildingHeights(const Series& distances, const Series& firstValues, const Series& secondValues,
                          int32_t nodeCount, Series& firstOut, Series& secondOut);

// GW_Discharge.dat, Inflow.dat and Morphology.dat at the nodes. Writes the workspace's
// nodeDischarge, inflowNodes, inflow series and referenceDischarge, and the state's
// bottomWidth, referenceDepth, bedSlope, sideSlope, terrainColumn and terrainRow.
void interpolateReachData(ModelState& state, SetupWorkspace& setup);

// ShadingPercent.dat and Shading.dat at the nodes: the state's fixedSkyViewFactor and
// fixedShadeFraction, both banks' obstacles (building heights placed by
// stampBuildingHeights, the rest interpolated), groundElevation and channelAzimuth.
void interpolateShadingData(ModelState& state, const SetupWorkspace& setup);

// Bed elevation profile of the morphology rows, started at the first node's ground
// elevation, and its value at the nodes. Then the stride-mapping copies of side slope,
// roughness, bed slope, discharge, returning-water temperature and bottom width onto
// the unsteady nodes, and the slope of the bed elevation between them.
void copyReachToUnsteadyNodes(ModelState& state, SetupWorkspace& setup);

// state.lateralGroundwaterFlow: growth of the discharge from each unsteady node to the
// next; the last node repeats the one before.
void computeLateralGroundwaterFlow(ModelState& state);

}  // namespace calvora
