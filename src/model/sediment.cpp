#include "model/sediment.h"

#include <cstddef>

#include "model/data_rows.h"
#include "model/interpolation.h"

namespace calvora {

std::optional<double> sedimentClassConductivity(const std::string& className) {
  if (className == "clay") return 0.84;
  if (className == "sand") return 1.2;
  if (className == "gravel") return 1.4;
  if (className == "cobbles") return 2.5;
  return std::nullopt;
}

void interpolateBedData(ModelState& state, SetupWorkspace& setup) {
  const BedData& bed = state.inputs.bed;
  const Series& nodes = setup.nodeCoordinates;
  setup.bedDistances = dataRows(bed.distance, bed.rowCount);
  const Series depths = dataRows(bed.sedimentDepth, bed.rowCount);
  const Series temperatures = dataRows(bed.groundwaterTemperature, bed.rowCount);
  setup.sedimentDepthByNode = interpolateLinear(setup.bedDistances, depths, nodes);
  setup.groundwaterTemperatureAlongReach = interpolateLinear(setup.bedDistances, temperatures, nodes);

  setup.classValues.clear();
  for (const std::string& name : dataRows(bed.sedimentType, bed.rowCount)) {
    if (const std::optional<double> value = sedimentClassConductivity(name)) {
      setup.classValues.push_back(*value);
    }
  }
  setup.bedDistances[0] = 1.0;
  setup.sedimentClassValue = nearestValues(setup.bedDistances, setup.classValues, nodes);

  const double groundwaterTemperature = temperatures[1];
  setup.groundwaterTemperatureSteps.assign(static_cast<std::size_t>(state.timeStepCount),
                                           groundwaterTemperature);
  setup.groundwaterTemperature.assign(static_cast<std::size_t>(state.nodeCount), groundwaterTemperature);
}

void copyGroundwaterTemperatureToUnsteadyNodes(ModelState& state, const SetupWorkspace& setup) {
  state.unsteadyGroundwaterTemperature.clear();
  for (int32_t fineNode : setup.scaledNodes) {
    state.unsteadyGroundwaterTemperature.push_back(
        setup.groundwaterTemperature[static_cast<std::size_t>(fineNode)]);
  }
}

void copyBedMaterialToUnsteadyNodes(ModelState& state, const SetupWorkspace& setup) {
  const BedData& bed = state.inputs.bed;
  Series conductivities = dataRows(bed.hydraulicConductivity, bed.rowCount);
  for (double& value : conductivities) value = value / 1000.0;
  const Series conductivityAtNodes =
      interpolateLinear(setup.bedDistances, conductivities, setup.nodeCoordinates);
  const Series finesAtNodes =
      interpolateLinear(setup.bedDistances, dataRows(bed.finesFraction, bed.rowCount), setup.nodeCoordinates);
  state.unsteadyHydraulicConductivity.clear();
  state.unsteadyFinesFraction.clear();
  for (int32_t fineNode : setup.strideNodes) {
    const auto j = static_cast<std::size_t>(fineNode);
    state.unsteadyHydraulicConductivity.push_back(conductivityAtNodes[j]);
    state.unsteadyFinesFraction.push_back(finesAtNodes[j]);
  }
}

}  // namespace calvora
