// Set-up values in the names the flux operations and the schemes read today: grids,
// the forcing series of the fine and the unsteady steps, the bed sediment and the
// volumes and flows of the fine nodes. Filled by moveIntoModelState
// (model_state_bridge.h) from the values of runSetup; to be replaced by those values.
#pragma once

#include <optional>

#include "base/series.h"
#include "model/run_settings.h"

namespace calvora {

struct SetupWorkspace {
  std::optional<Methodology> methodology;  // nothing for a wrong code

  // --- Grids
  double stepSeconds = 0.0;      // always 60.0
  Series unsteadyNodeDistances;  // i * distanceStep, element 0 = 1.0
  IntSeries strideNodes;         // fine node of each unsteady node, stride mapping

  // --- Fine forcing series, one element per forcing row
  Series directRadiationSeries, diffuseRadiationSeries;
  Series airTemperatureSeries, relativeHumiditySeries, windSpeedSeries, cloudCoverSeries;
  Series upstreamTemperatureSeries;
  Series hourOfDaySeries;

  // --- Forcing on the unsteady time grid, one element per unsteady step
  Series directRadiationUnsteady, diffuseRadiationUnsteady;
  Series airTemperatureUnsteady, relativeHumidityUnsteady, cloudCoverUnsteady, windSpeedUnsteady;
  Series sedimentTemperatureUnsteady;
  Matrix lateralInflowTemperature;  // [unsteady node][unsteady step]

  // --- Bed sediment
  Series sedimentDepthByNode;
  Series sedimentClassValue;           // thermal conductivity per node
  Series groundwaterTemperatureSteps;  // per fine step
  Series groundwaterTemperature;       // per node

  // --- Volumes and flows of the fine grid. The discharge of a node is the same at every
  // step, and so is everything derived from it.
  Series nodeVolume;                      // per node, m3
  Series faceDischargePerStep;            // [nodeCount + 1]; face f is upstream of node f, * 60
  Series groundwaterInflowPerStep;        // per node, * 60
};

}  // namespace calvora
