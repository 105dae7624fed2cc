// A hand-built reach for the heat-flux tests: a small reach whose fields the
// tests fill directly, the fluxes of a fine-grid step at zero, and a recording reporter
// for the operations' messages.
#pragma once

#include <gtest/gtest.h>

#include <iostream>
#include <string>

#include "fluxes/fine_grid_fluxes.h"
#include "inputs/model_inputs.h"
#include "support/recording_reporter.h"
#include "support/scheme_model.h"

namespace calvora::testing {

inline const char* const kFluxTestConfig = R"(<Calvora>
<Inputs inputFolder="in"></Inputs>
<Outputs outputFolder="out"></Outputs>
<Temporal_Domain startDate="20160704" endDate="20160704" unused="0" startHour="0" shadingMethod="1" initialWaterTemperature="15" shadowOffsetFactor="0" explicitMethodRoughness="0.03" extinctionPathLength="10"></Temporal_Domain>
<Shading_inputs latitude="45" longitude="-120" a="0" b="0" timeZone="-8" nodeCount="4" methodologyCode="1" c="0" timeStepCount="2" sensibleHeatMethod="1"></Shading_inputs>
<Unsteady_inputs distanceStep="1" unsteadyTimeStep="60"></Unsteady_inputs>
</Calvora>
)";

// The configuration and ten empty input records.
inline ModelInputs fluxTestInputs() {
  return ModelInputs{ConfigFile::parseText(kFluxTestConfig, std::cout), {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}};
}

// A reach of nodeCount fine nodes and stepCount fine steps with every per-node
// Series sized to zeros, the fluxes of the fine grid at zero, and one sun value per step
// on the unsteady time grid.
struct FluxTestState {
  SchemeModel model;
  FineGridFluxes fluxes;
  RecordingReporter reporter;

  FluxTestState(int32_t nodeCount, int32_t stepCount)
      : fluxes(zeroFineGridFluxes(nodeCount)) {
    model.grid.nodeCount = nodeCount;
    model.grid.timeStepCount = stepCount;
    for (Series* column :
         {&model.reach.shading.firstBank.bankHeight,          &model.reach.shading.firstBank.vegetationHeight,
          &model.reach.shading.firstBank.buildingHeight,      &model.reach.shading.firstBank.bankDistance,
          &model.reach.shading.firstBank.vegetationDistance,  &model.reach.shading.firstBank.buildingDistance,
          &model.reach.shading.firstBank.canopyLength,        &model.reach.shading.secondBank.bankHeight,
          &model.reach.shading.secondBank.vegetationHeight,   &model.reach.shading.secondBank.buildingHeight,
          &model.reach.shading.secondBank.bankDistance,       &model.reach.shading.secondBank.vegetationDistance,
          &model.reach.shading.secondBank.buildingDistance,   &model.reach.shading.secondBank.canopyLength,
          &model.reach.shading.groundElevation,               &model.reach.shading.channelAzimuth,
          &model.reach.morphology.terrainRow,                    &model.reach.morphology.terrainColumn,
          &model.reach.shading.fixedShadeFraction,            &model.reach.shading.fixedSkyViewFactor,
          &model.reach.morphology.bottomWidth}) {
      column->assign(nodeCount, 0.0);
    }
    for (Series* series :
         {&model.forcing.solarAltitude, &model.forcing.solarAzimuth, &model.forcing.surfaceReflectivity,
          &model.unsteady.sun.solarAltitude, &model.unsteady.sun.solarAzimuth, &model.unsteady.sun.surfaceReflectivity}) {
      series->assign(stepCount, 0.0);
    }
    // One flat terrain cell; the tests give it slope and aspect where they matter.
    model.terrain.rowCount = 1;
    model.terrain.columnCount = 1;
    model.terrain.slope = {0.0};
    model.terrain.aspect = {0.0};
    model.reach.morphology.terrainRow.assign(nodeCount, 1.0);
    model.reach.morphology.terrainColumn.assign(nodeCount, 1.0);
  }
};

}  // namespace calvora::testing
