/*
 * Turns the stored rows of the bed data into one value per node: depth and temperature by linear
 * interpolation, class conductivity from the nearest row. Unsteady nodes get theirs by picking
 * from a series first interpolated at the fine nodes. The class lookup and the bed material share
 * lookupDistances; depth and temperature use the distances unchanged.
 */
#include "model/sediment.h"

#include <cstddef>

#include "inputs/record_layout.h"
#include "model/interpolation.h"

namespace calvora {

namespace {

// The data rows' distances, the first set to 1.0: the abscissa of the class lookup and
// of the bed material.
Series lookupDistances(const BedData& bed) {
  Series distances = dataRows(bed.distance, bed.rowCount);
  // Needs at least one data row, because element 0 is written without a test.
  distances[0] = 1.0;
  return distances;
}

}  // namespace

std::optional<double> sedimentClassConductivity(const std::string& className) {
  if (className == "clay") return 0.84;
  if (className == "sand") return 1.2;
  if (className == "gravel") return 1.4;
  if (className == "cobbles") return 2.5;
  return std::nullopt;
}

BedSediment bedSedimentAtNodes(const BedData& bed, const FineGrid& grid) {
  const Series& nodes = grid.nodeCoordinates;
  const Series distances = dataRows(bed.distance, bed.rowCount);
  const Series depths = dataRows(bed.sedimentDepth, bed.rowCount);
  const Series temperatures = dataRows(bed.groundwaterTemperature, bed.rowCount);
  BedSediment sediment;
  sediment.sedimentDepth = interpolateLinear(distances, depths, nodes);
  sediment.groundwaterTemperatureAlongReach = interpolateLinear(distances, temperatures, nodes);

  Series classValues;
  // An unknown name adds no value, so values and distances pair up row by row only while every
  // name is known.
  for (const std::string& name : dataRows(bed.sedimentType, bed.rowCount)) {
    if (const std::optional<double> value = sedimentClassConductivity(name)) classValues.push_back(*value);
  }
  sediment.conductivity = nearestValues(lookupDistances(bed), classValues, nodes);

  // The constant indexes the column as stored, not a series from dataRows.
  const double groundwaterTemperature = bed.groundwaterTemperature[kFixedGroundwaterTemperatureDataRow];
  sediment.groundwaterTemperatureSteps.assign(static_cast<std::size_t>(grid.timeStepCount), groundwaterTemperature);
  sediment.groundwaterTemperature.assign(static_cast<std::size_t>(grid.nodeCount), groundwaterTemperature);
  return sediment;
}

UnsteadyBedMaterial bedMaterialOnUnsteadyNodes(const BedData& bed, const FineGrid& grid,
                                               const UnsteadySpacing& spacing) {
  const Series distances = lookupDistances(bed);
  Series conductivities = dataRows(bed.hydraulicConductivity, bed.rowCount);
  // Scales the local copy, so a stored 5 becomes 0.005 here and bed keeps its 5.
  for (double& value : conductivities) value = value / 1000.0;
  const Series conductivityAtNodes = interpolateLinear(distances, conductivities, grid.nodeCoordinates);
  const Series finesAtNodes =
      interpolateLinear(distances, dataRows(bed.finesFraction, bed.rowCount), grid.nodeCoordinates);
  UnsteadyBedMaterial material;
  // Each entry indexes the fine-node series and must lie within them; the output keeps the order
  // of strideNodes.
  for (int32_t fineNode : spacing.strideNodes) {
    const auto j = static_cast<std::size_t>(fineNode);
    material.hydraulicConductivity.push_back(conductivityAtNodes[j]);
    material.finesFraction.push_back(finesAtNodes[j]);
  }
  return material;
}

}  // namespace calvora
