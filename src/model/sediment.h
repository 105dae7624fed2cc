// Bed sediment at the nodes: conduction depth and groundwater temperature interpolated
// from BedData.dat, the thermal conductivity of the nearest row's sediment class, the
// fixed groundwater temperature, and the bed-material properties of the unsteady nodes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "inputs/records.h"
#include "model/fine_grid.h"
#include "model/reach_description.h"
#include "model/unsteady_grid.h"

namespace calvora {

// Thermal conductivity of a sediment class: "clay" 0.84, "sand" 1.2, "gravel" 1.4,
// "cobbles" 2.5; the name must match exactly (case included), else nothing.
std::optional<double> sedimentClassConductivity(const std::string& className);

// The data row of BedData.dat whose groundwater temperature every node and step of the
// schemes 1 to 3 takes.
inline constexpr int32_t kFixedGroundwaterTemperatureDataRow = 2;

// Sediment depth and groundwater temperature interpolated at the nodes, the conductivity
// of the nearest row's class (looked up against the distances with data row 1's set to
// 1.0) and the fixed groundwater temperature per node and per fine step. Every class
// name must be known (checked before the run).
BedSediment bedSedimentAtNodes(const BedData& bed, const FineGrid& grid);

// Hydraulic conductivity (column 6 / 1000) and fraction of fines (column 8),
// interpolated at the fine nodes against the class lookup's distances, taken at the
// stride-mapping nodes.
UnsteadyBedMaterial bedMaterialOnUnsteadyNodes(const BedData& bed, const FineGrid& grid,
                                               const UnsteadySpacing& spacing);

}  // namespace calvora
