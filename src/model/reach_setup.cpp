#include "model/reach_setup.h"

#include <array>
#include <cstddef>
#include <span>

#include "base/truncation.h"
#include "model/data_rows.h"
#include "model/interpolation.h"

namespace calvora {

void fillUpstreamSteps(const Series& distances, const Series& firstValues, const Series& secondValues,
                       const Series& nodeCoordinates, Series& firstOut, Series& secondOut) {
  const std::size_t nodeCount = nodeCoordinates.size();
  firstOut.assign(nodeCount, 0.0);
  secondOut.assign(nodeCount, 0.0);
  if (distances.empty()) return;
  std::size_t row = distances.size() - 1;
  for (std::size_t k = nodeCount; k-- > 0;) {
    const double rowStart = truncateToInt32(distances[row]);
    if (nodeCoordinates[k] >= rowStart) {
      firstOut[k] = firstValues[row];
      secondOut[k] = secondValues[row];
    }
    if (rowStart >= nodeCoordinates[k] && row > 0) --row;
  }
}

void stampBuildingHeights(const Series& distances, const Series& firstValues, const Series& secondValues,
                          int32_t nodeCount, Series& firstOut, Series& secondOut) {
  firstOut.assign(static_cast<std::size_t>(nodeCount), 0.0);
  secondOut.assign(static_cast<std::size_t>(nodeCount), 0.0);
  static constexpr std::array<int, 5> kLastRow = {-5, -4, -3, -2, -1};
  static constexpr std::array<int, 6> kFirstRow = {0, 5, 4, 3, 2, 1};
  static constexpr std::array<int, 11> kOtherRow = {0, -5, -4, -3, -2, -1, 1, 2, 3, 4, 5};
  const std::size_t rows = distances.size();
  for (std::size_t j = 0; j < rows; ++j) {
    const std::span<const int> offsets =
        j + 1 == rows ? std::span<const int>(kLastRow)
                      : (j == 0 ? std::span<const int>(kFirstRow) : std::span<const int>(kOtherRow));
    for (int offset : offsets) {
      const int32_t node = truncateToInt32(distances[j] + offset);
      if (node < 0 || node >= nodeCount) continue;
      firstOut[static_cast<std::size_t>(node)] = firstValues[j];
      secondOut[static_cast<std::size_t>(node)] = secondValues[j];
    }
  }
}

void interpolateReachData(ModelState& state, SetupWorkspace& setup) {
  const Series& nodes = setup.nodeCoordinates;

  const GroundwaterData& groundwater = state.inputs.groundwater;
  setup.nodeDischarge = interpolateLinear(dataRows(groundwater.distance, groundwater.rowCount),
                                          dataRows(groundwater.discharge, groundwater.rowCount), nodes);

  // Data row 1 holds the inflow node numbers, rows 2 .. n one fine step each.
  const InflowData& inflow = state.inputs.inflow;
  // Only the explicit scheme reads the inflows; its pre-run checks require data row 1.
  if (inflow.rowCount > 1) {
    setup.inflowNodes = {inflow.inflow1Temperature[1], inflow.inflow2Temperature[1],
                         inflow.inflow3Temperature[1]};
  }
  const auto stepRows = [&inflow](const Series& column) {
    Series rows = dataRows(column, inflow.rowCount);
    if (!rows.empty()) rows.erase(rows.begin());
    return rows;
  };
  setup.inflow1Discharge = stepRows(inflow.inflow1Discharge);
  setup.inflow1Temperature = stepRows(inflow.inflow1Temperature);
  setup.inflow2Discharge = stepRows(inflow.inflow2Discharge);
  setup.inflow2Temperature = stepRows(inflow.inflow2Temperature);
  setup.inflow3Discharge = stepRows(inflow.inflow3Discharge);
  setup.inflow3Temperature = stepRows(inflow.inflow3Temperature);

  const MorphologyData& morphology = state.inputs.morphology;
  const int32_t rowCount = morphology.rowCount;
  const Series distances = dataRows(morphology.distance, rowCount);
  state.bottomWidth = interpolateLinear(distances, dataRows(morphology.bottomWidth, rowCount), nodes);
  state.referenceDepth = interpolateLinear(distances, dataRows(morphology.referenceDepth, rowCount), nodes);
  setup.referenceDischarge =
      interpolateLinear(distances, dataRows(morphology.referenceDischarge, rowCount), nodes);
  state.bedSlope = interpolateLinear(distances, dataRows(morphology.bedSlope, rowCount), nodes);
  state.sideSlope = interpolateLinear(distances, dataRows(morphology.sideSlope, rowCount), nodes);
  fillUpstreamSteps(distances, dataRows(morphology.terrainColumn, rowCount),
                    dataRows(morphology.terrainRow, rowCount), nodes, state.terrainColumn, state.terrainRow);
}

void interpolateShadingData(ModelState& state, const SetupWorkspace& setup) {
  const Series& nodes = setup.nodeCoordinates;

  const ShadingPercentData& percent = state.inputs.shadingPercent;
  const Series percentDistances = dataRows(percent.distance, percent.rowCount);
  state.fixedSkyViewFactor =
      interpolateLinear(percentDistances, dataRows(percent.skyViewFactor, percent.rowCount), nodes);
  state.fixedShadeFraction =
      interpolateLinear(percentDistances, dataRows(percent.shadeFraction, percent.rowCount), nodes);

  const ShadingData& shading = state.inputs.shading;
  const Series distances = dataRows(shading.distance, shading.rowCount);
  const auto linear = [&](const Series& column) {
    return interpolateLinear(distances, dataRows(column, shading.rowCount), nodes);
  };
  const auto interpolateBank = [&](const BankObstacleSeries& file, BankObstacleSeries& nodeValues) {
    for (Series BankObstacleSeries::*quantity : kBankObstaclesInFileOrder) {
      if (quantity != &BankObstacleSeries::buildingHeight) nodeValues.*quantity = linear(file.*quantity);
    }
  };
  interpolateBank(shading.firstBank, state.firstBank);
  interpolateBank(shading.secondBank, state.secondBank);
  state.groundElevation = linear(shading.groundElevation);
  state.channelAzimuth = linear(shading.channelAzimuth);
  stampBuildingHeights(distances, dataRows(shading.firstBank.buildingHeight, shading.rowCount),
                       dataRows(shading.secondBank.buildingHeight, shading.rowCount), state.nodeCount,
                       state.firstBank.buildingHeight, state.secondBank.buildingHeight);
}

void copyReachToUnsteadyNodes(ModelState& state, SetupWorkspace& setup) {
  const MorphologyData& morphology = state.inputs.morphology;
  const Series distances = dataRows(morphology.distance, morphology.rowCount);
  const Series slopes = dataRows(morphology.bedSlope, morphology.rowCount);
  Series profile(distances.size(), 0.0);  // bed elevation per Morphology.dat data row
  profile[0] = state.groundElevation[0];
  for (std::size_t m = 1; m < distances.size(); ++m) {
    profile[m] = profile[m - 1] - (distances[m] - distances[m - 1]) * slopes[m - 1];
  }
  setup.bedElevation = interpolateLinear(distances, profile, setup.nodeCoordinates);

  state.unsteadySideSlope.clear();
  state.unsteadyRoughness.clear();
  state.unsteadyBedSlope.clear();
  state.unsteadyNodeDischarge.clear();
  state.unsteadyHyporheicTemperature.clear();
  state.unsteadyBottomWidth.clear();
  Series elevation;
  for (int32_t fineNode : setup.strideNodes) {
    const auto j = static_cast<std::size_t>(fineNode);
    state.unsteadySideSlope.push_back(state.sideSlope[j]);
    state.unsteadyRoughness.push_back(setup.roughnessCoefficient[j]);
    state.unsteadyBedSlope.push_back(state.bedSlope[j]);
    state.unsteadyNodeDischarge.push_back(setup.nodeDischarge[j]);
    state.unsteadyHyporheicTemperature.push_back(setup.groundwaterTemperatureAlongReach[j]);
    state.unsteadyBottomWidth.push_back(state.bottomWidth[j]);
    elevation.push_back(setup.bedElevation[j]);
  }

  Series& elevationSlope = state.unsteadyElevationSlope;
  elevationSlope.assign(elevation.size(), 0.0);
  for (std::size_t i = 1; i < elevation.size(); ++i) {
    elevationSlope[i] = (elevation[i - 1] - elevation[i]) / state.distanceStep;
  }
  elevationSlope[0] = elevationSlope[1];
}

void computeLateralGroundwaterFlow(ModelState& state) {
  const Series& discharge = state.unsteadyNodeDischarge;
  Series& flow = state.lateralGroundwaterFlow;
  flow.assign(discharge.size(), 0.0);
  for (std::size_t i = 0; i + 1 < discharge.size(); ++i) flow[i] = discharge[i + 1] - discharge[i];
  flow[flow.size() - 1] = flow[flow.size() - 2];
}

}  // namespace calvora
