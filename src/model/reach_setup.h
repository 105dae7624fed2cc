// Reach data at the fine nodes: stream discharge, tributary node numbers, morphology and
// shading interpolated from the reach files, the bed elevation profile, and the reach
// properties copied onto the unsteady nodes. Each function returns its value from
// explicit inputs; the pre-run checks call the same functions.
#pragma once

#include <array>
#include <cstdint>

#include "base/series.h"
#include "inputs/record_layout.h"
#include "inputs/records.h"
#include "model/fine_grid.h"
#include "model/reach_description.h"
#include "model/unsteady_grid.h"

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

// GW_Discharge.dat's stream discharge at the nodes.
Series streamDischargeAtNodes(const GroundwaterData& groundwater, const Series& nodeCoordinates);

// The node numbers of Inflow.dat's data row kInflowNodeDataRow; zeros without it (only the explicit scheme reads
// them, and its pre-run checks require the row).
std::array<double, 3> inflowNodeNumbers(const InflowData& inflow);

// Morphology.dat at the nodes: linear interpolation, the terrain cells by fillUpstreamSteps.
MorphologyAtNodes morphologyAtNodes(const MorphologyData& morphology, const Series& nodeCoordinates);

// ShadingPercent.dat and Shading.dat at the nodes: both banks' obstacles (building
// heights placed by stampBuildingHeights, the rest interpolated), the ground elevation
// and the channel azimuth.
ShadingAtNodes shadingAtNodes(const ShadingData& shading, const ShadingPercentData& percent, const FineGrid& grid);

// The bed elevation profile of the morphology rows, started at the first node's ground
// elevation and falling by each row's bed slope, at the nodes.
Series bedElevationAtNodes(const MorphologyData& morphology, double firstGroundElevation,
                           const Series& nodeCoordinates);

// Side slope, roughness, bed slope, discharge, returning-water temperature and bottom
// width at the stride-mapping fine nodes, the slope of the bed elevation between them,
// the growth of the discharge from each unsteady node to the next (the last node
// repeats the one before) and the groundwater temperature at the scaled-mapping nodes.
UnsteadyReach reachOnUnsteadyNodes(const ReachDescription& reach, const UnsteadySpacing& spacing);

}  // namespace calvora
