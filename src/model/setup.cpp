#include "model/setup.h"

#include <iostream>
#include <string_view>

#include "base/run_log.h"
#include "model/forcing_setup.h"
#include "model/grids.h"
#include "model/reach_setup.h"
#include "model/reflectivity.h"
#include "model/sediment.h"
#include "model/volumes.h"

namespace calvora {

namespace {

void announce(std::string_view message) {
  std::cout << message << '\n';
  appendLogLine(message);
}

}  // namespace

void runSetup(ModelState& state, SetupWorkspace& setup) {
  buildFineGrid(state, setup);

  announce("Interpolating longitudinal data in space...");
  interpolateReachData(state, setup);
  std::cout << "...done!" << '\n' << '\n';

  announce("Interpolating temporal data in time...");
  interpolateBedData(state, setup);
  interpolateShadingData(state, setup);
  state.extinctionPathLength = state.config.extinctionPathLength();
  computeChannelGeometry(state, setup);
  computeUnsteadyCounts(state, setup);
  // Only the explicit scheme reads the unsteady grid: the fine-grid schemes neither need
  // its time axis, tributaries and time step nor pay for its matrices.
  const bool unsteadyGrid = setup.methodology == Methodology::explicitUnsteady;
  if (unsteadyGrid) buildTimeAxis(state);
  buildForcingSeries(state, setup);
  copySolarAngles(state);
  std::cout << "...done!" << '\n';

  computeSurfaceReflectivity(state);

  if (unsteadyGrid) {
    buildUnsteadyStepIndices(state, setup);
    interpolateForcingToUnsteadySteps(state, setup);
    copyReachToUnsteadyNodes(state, setup);
    buildLateralInflows(state, setup);
    computeLateralGroundwaterFlow(state);
    copyGroundwaterTemperatureToUnsteadyNodes(state, setup);
    interpolateSunToUnsteadySteps(state, setup);
    copyBedMaterialToUnsteadyNodes(state, setup);
    buildUnsteadyNodeDistances(state, setup);
  }

  announce("Computing volumes of nodes, discharge rates and groundwater inflow rates...");
  computeVolumesAndFlows(state, setup);
  std::cout << "...done!" << '\n';
}

}  // namespace calvora
