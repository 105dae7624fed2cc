// Bed sediment at the nodes: conduction depth and bed temperature interpolated from
// BedData.dat, the thermal conductivity of the nearest row's sediment class, the fixed
// groundwater temperature, and the bed-material properties of the unsteady nodes.
#pragma once

#include <optional>
#include <string>

#include "model/model_state.h"
#include "model/setup_workspace.h"

namespace calvora {

// Thermal conductivity of a sediment class: "clay" 0.84, "sand" 1.2, "gravel" 1.4,
// "cobbles" 2.5; the name must match exactly (case included), else nothing.
std::optional<double> sedimentClassConductivity(const std::string& className);

// Writes the workspace's bedDistances (element 0 then 1.0), sedimentDepthByNode,
// groundwaterTemperatureAlongReach (both interpolated at the nodes), classValues,
// sedimentClassValue, groundwaterTemperatureSteps and groundwaterTemperature (every
// element the temperature of bed data row 2). Every class name must be known (checked
// before the run).
void interpolateBedData(ModelState& state, SetupWorkspace& setup);

// state.unsteadyGroundwaterTemperature, taken at the scaled-mapping fine nodes.
void copyGroundwaterTemperatureToUnsteadyNodes(ModelState& state, const SetupWorkspace& setup);

// state.unsteadyHydraulicConductivity (BedData.dat column 6 / 1000) and
// unsteadyFinesFraction (column 8): interpolated at the nodes against bedDistances
// (element 0 = 1.0), taken at the stride-mapping fine nodes.
void copyBedMaterialToUnsteadyNodes(ModelState& state, const SetupWorkspace& setup);

}  // namespace calvora
