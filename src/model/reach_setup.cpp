/*
 * Turns reach-file rows, given at their own distances, into values per fine node, then picks from
 * those nodes the values of the unsteady grid. Quantities that vary smoothly go through
 * interpolateLinear, while terrain cells and building heights are placed whole by
 * fillUpstreamSteps and stampBuildingHeights, so no value between two rows is invented for them.
 * The functions share no state, but their results build on each other: bedElevationAtNodes starts
 * from a ground elevation such as shadingAtNodes yields, and reachOnUnsteadyNodes needs a
 * ReachDescription whose morphology, roughness, discharge, bed elevation and bed temperatures are
 * already filled.
 */
#include "model/reach_setup.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>

#include "base/truncation.h"
#include "inputs/record_layout.h"
#include "model/interpolation.h"

namespace calvora {

// With rows at 0, 100 and 200 and nodes every 50, node 200 takes the third row, nodes 150 and 100
// the second, nodes 50 and 0 the first. Both value columns must be as long as distances, and the
// walk relies on distances and coordinates that ascend.
void fillUpstreamSteps(const Series& distances, const Series& firstValues, const Series& secondValues,
                       const Series& nodeCoordinates, Series& firstOut, Series& secondOut) {
  const std::size_t nodeCount = nodeCoordinates.size();
  firstOut.assign(nodeCount, 0.0);
  secondOut.assign(nodeCount, 0.0);
  // Without rows the outputs stay zero; the return also keeps size() - 1 below from wrapping
  // around.
  if (distances.empty()) return;
  std::size_t row = distances.size() - 1;
  for (std::size_t k = nodeCount; k-- > 0;) {
    const double rowStart = truncateToInt32(distances[row]);
    if (nodeCoordinates[k] >= rowStart) {
      firstOut[k] = firstValues[row];
      secondOut[k] = secondValues[row];
    }
    // Stepping after the assignment lets a node lying exactly on a row's distance take that row
    // before the cursor leaves it. The cursor moves at most one row per node.
    if (rowStart >= nodeCoordinates[k] && row > 0) --row;
  }
}

// Where the ranges of two rows overlap, the later row wins: with a first row at 10 and a last row
// at 18, the first writes nodes 10 to 15 and the last 13 to 17, so 13 to 15 end with the last
// row's heights.
void stampBuildingHeights(const Series& distances, const Series& firstValues, const Series& secondValues,
                          int32_t nodeCount, Series& firstOut, Series& secondOut) {
  firstOut.assign(static_cast<std::size_t>(nodeCount), 0.0);
  secondOut.assign(static_cast<std::size_t>(nodeCount), 0.0);
  static constexpr std::array<int, 5> kLastRow = {-5, -4, -3, -2, -1};
  static constexpr std::array<int, 6> kFirstRow = {0, 5, 4, 3, 2, 1};
  static constexpr std::array<int, 11> kOtherRow = {0, -5, -4, -3, -2, -1, 1, 2, 3, 4, 5};
  const std::size_t rows = distances.size();
  for (std::size_t j = 0; j < rows; ++j) {
    // The last-row test comes first, so a single row counts as the last and covers only the nodes
    // before it.
    const std::span<const int> offsets =
        j + 1 == rows ? std::span<const int>(kLastRow)
                      : (j == 0 ? std::span<const int>(kFirstRow) : std::span<const int>(kOtherRow));
    for (int offset : offsets) {
      // The offset is added before truncation: distance 12.7 with offset -5 gives 7.7, hence node
      // 7.
      const int32_t node = truncateToInt32(distances[j] + offset);
      if (node < 0 || node >= nodeCount) continue;
      firstOut[static_cast<std::size_t>(node)] = firstValues[j];
      secondOut[static_cast<std::size_t>(node)] = secondValues[j];
    }
  }
}

Series streamDischargeAtNodes(const GroundwaterData& groundwater, const Series& nodeCoordinates) {
  return interpolateLinear(dataRows(groundwater.distance, groundwater.rowCount),
                           dataRows(groundwater.discharge, groundwater.rowCount), nodeCoordinates);
}

std::array<double, 3> inflowNodeNumbers(const InflowData& inflow) {
  const std::size_t row = storedRowOfDataRow(kInflowNodeDataRow);
  // The clamp to 0 matters because a negative count cast to an unsigned type would pass as a huge
  // one. In this row the temperature columns hold node numbers, not temperatures.
  if (static_cast<std::size_t>(std::max(inflow.rowCount, 0)) <= row) return {};
  return {inflow.inflow1Temperature[row], inflow.inflow2Temperature[row], inflow.inflow3Temperature[row]};
}

MorphologyAtNodes morphologyAtNodes(const MorphologyData& morphology, const Series& nodes) {
  const int32_t rowCount = morphology.rowCount;
  const Series distances = dataRows(morphology.distance, rowCount);
  MorphologyAtNodes atNodes;
  atNodes.bottomWidth = interpolateLinear(distances, dataRows(morphology.bottomWidth, rowCount), nodes);
  atNodes.referenceDepth = interpolateLinear(distances, dataRows(morphology.referenceDepth, rowCount), nodes);
  atNodes.referenceDischarge =
      interpolateLinear(distances, dataRows(morphology.referenceDischarge, rowCount), nodes);
  atNodes.bedSlope = interpolateLinear(distances, dataRows(morphology.bedSlope, rowCount), nodes);
  atNodes.sideSlope = interpolateLinear(distances, dataRows(morphology.sideSlope, rowCount), nodes);
  // Columns go in first and rows second, and the outputs follow the same order; swapping only one
  // pair would exchange the cell indices without any error.
  fillUpstreamSteps(distances, dataRows(morphology.terrainColumn, rowCount),
                    dataRows(morphology.terrainRow, rowCount), nodes, atNodes.terrainColumn, atNodes.terrainRow);
  return atNodes;
}

ShadingAtNodes shadingAtNodes(const ShadingData& shading, const ShadingPercentData& percent, const FineGrid& grid) {
  const Series& nodes = grid.nodeCoordinates;
  ShadingAtNodes atNodes;

  const Series percentDistances = dataRows(percent.distance, percent.rowCount);
  atNodes.fixedSkyViewFactor =
      interpolateLinear(percentDistances, dataRows(percent.skyViewFactor, percent.rowCount), nodes);
  atNodes.fixedShadeFraction =
      interpolateLinear(percentDistances, dataRows(percent.shadeFraction, percent.rowCount), nodes);

  const Series distances = dataRows(shading.distance, shading.rowCount);
  const auto linear = [&](const Series& column) {
    return interpolateLinear(distances, dataRows(column, shading.rowCount), nodes);
  };
  const auto interpolateBank = [&](const BankObstacleSeries& file, BankObstacleSeries& nodeValues) {
    // Looping over member pointers treats both banks alike; buildingHeight is left out here
    // because stampBuildingHeights fills it below.
    for (Series BankObstacleSeries::*quantity : kBankObstaclesInFileOrder) {
      if (quantity != &BankObstacleSeries::buildingHeight) nodeValues.*quantity = linear(file.*quantity);
    }
  };
  interpolateBank(shading.firstBank, atNodes.firstBank);
  interpolateBank(shading.secondBank, atNodes.secondBank);
  atNodes.groundElevation = linear(shading.groundElevation);
  atNodes.channelAzimuth = linear(shading.channelAzimuth);
  stampBuildingHeights(distances, dataRows(shading.firstBank.buildingHeight, shading.rowCount),
                       dataRows(shading.secondBank.buildingHeight, shading.rowCount), grid.nodeCount,
                       atNodes.firstBank.buildingHeight, atNodes.secondBank.buildingHeight);
  return atNodes;
}

// Needs at least one data row, since the first profile entry is written unconditionally.
Series bedElevationAtNodes(const MorphologyData& morphology, double firstGroundElevation,
                           const Series& nodeCoordinates) {
  const Series distances = dataRows(morphology.distance, morphology.rowCount);
  const Series slopes = dataRows(morphology.bedSlope, morphology.rowCount);
  Series profile(distances.size(), 0.0);  // bed elevation per Morphology.dat data row
  profile[0] = firstGroundElevation;
  for (std::size_t m = 1; m < distances.size(); ++m) {
    // The slope of the upstream row holds up to the next row, so the last row's slope is not used.
    // From 100 m, a slope of 0.01 over 50 m gives 99.5 m.
    profile[m] = profile[m - 1] - (distances[m] - distances[m - 1]) * slopes[m - 1];
  }
  return interpolateLinear(distances, profile, nodeCoordinates);
}

// Needs at least two stride nodes, because the end values of the elevation slope and the lateral
// flow are copied from a neighbour.
UnsteadyReach reachOnUnsteadyNodes(const ReachDescription& reach, const UnsteadySpacing& spacing) {
  const MorphologyAtNodes& morphology = reach.morphology;
  UnsteadyReach onNodes;
  Series elevation;
  for (int32_t fineNode : spacing.strideNodes) {
    const auto j = static_cast<std::size_t>(fineNode);
    onNodes.sideSlope.push_back(morphology.sideSlope[j]);
    onNodes.roughness.push_back(reach.geometry.roughness[j]);
    onNodes.bedSlope.push_back(morphology.bedSlope[j]);
    onNodes.discharge.push_back(reach.discharge[j]);
    onNodes.hyporheicTemperature.push_back(reach.bed.groundwaterTemperatureAlongReach[j]);
    onNodes.bottomWidth.push_back(morphology.bottomWidth[j]);
    elevation.push_back(reach.bedElevation[j]);
  }

  Series& elevationSlope = onNodes.elevationSlope;
  elevationSlope.assign(elevation.size(), 0.0);
  for (std::size_t i = 1; i < elevation.size(); ++i) {
    // Looks back to the previous node and is positive where the bed falls: elevations 10, 9.5 and
    // 9.2 at a step of 50 give 0.01 and 0.006 for the second and third nodes, and the first then
    // repeats 0.01.
    elevationSlope[i] = (elevation[i - 1] - elevation[i]) / spacing.distanceStep;
  }
  elevationSlope[0] = elevationSlope[1];

  const Series& discharge = onNodes.discharge;
  Series& flow = onNodes.lateralGroundwaterFlow;
  flow.assign(discharge.size(), 0.0);
  // Looks forward, unlike the slope above: discharges 1.0, 1.2 and 1.5 give 0.2 and 0.3, and the
  // last node repeats 0.3. A falling discharge gives a negative flow.
  for (std::size_t i = 0; i + 1 < discharge.size(); ++i) flow[i] = discharge[i + 1] - discharge[i];
  flow[flow.size() - 1] = flow[flow.size() - 2];

  // These temperatures follow scaledNodes, so their count is that of this mapping and not of
  // strideNodes.
  for (int32_t fineNode : spacing.scaledNodes) {
    onNodes.groundwaterTemperature.push_back(reach.bed.groundwaterTemperature[static_cast<std::size_t>(fineNode)]);
  }
  return onNodes;
}

}  // namespace calvora
