// A hand-built model state for the heat-flux tests: a small reach whose fields the
// tests fill directly, the console captured and the run log written into a
// temporary working folder.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "inputs/model_inputs.h"
#include "model/model_state.h"
#include "sun/solar_position.h"
#include "support/program_run.h"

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
  return ModelInputs{ConfigFile::fromText(kFluxTestConfig), {}, {}, {}, {}, {}, {}, {}, {}, {}, {}};
}

// A model state of nodeCount fine nodes and stepCount fine steps with every flux
// series and every per-node Series sized to zeros, and one sun value per step on the
// unsteady time grid.
struct FluxTestState {
  ModelInputs inputs;
  SolarPosition sun;
  ModelState state;

  FluxTestState(int32_t nodeCount, int32_t stepCount)
      : inputs(fluxTestInputs()), sun(inputs), state(inputs, sun) {
    state.nodeCount = nodeCount;
    state.timeStepCount = stepCount;
    for (Series* column :
         {&state.firstBank.bankHeight,          &state.firstBank.vegetationHeight,
          &state.firstBank.buildingHeight,      &state.firstBank.bankDistance,
          &state.firstBank.vegetationDistance,  &state.firstBank.buildingDistance,
          &state.firstBank.canopyLength,        &state.secondBank.bankHeight,
          &state.secondBank.vegetationHeight,   &state.secondBank.buildingHeight,
          &state.secondBank.bankDistance,       &state.secondBank.vegetationDistance,
          &state.secondBank.buildingDistance,   &state.secondBank.canopyLength,
          &state.groundElevation,               &state.channelAzimuth,
          &state.terrainRow,                    &state.terrainColumn,
          &state.fixedShadeFraction,            &state.fixedSkyViewFactor,
          &state.bottomWidth}) {
      column->assign(nodeCount, 0.0);
    }
    for (Series* series :
         {&state.directShortwave, &state.diffuseShortwave, &state.netShortwave,
          &state.atmosphericLongwave, &state.landCoverLongwave, &state.backLongwave,
          &state.netLongwave, &state.latentHeatFlux, &state.sensibleHeatFlux, &state.bedHeatFlux}) {
      series->assign(nodeCount, 0.0);
    }
    for (Series* series :
         {&state.solarAltitude, &state.solarAzimuth, &state.surfaceReflectivity,
          &state.solarAltitudeUnsteady, &state.solarAzimuthUnsteady, &state.reflectivityUnsteady}) {
      series->assign(stepCount, 0.0);
    }
    // One flat terrain cell; the tests give it slope and aspect where they matter.
    state.terrain.rowCount = 1;
    state.terrain.columnCount = 1;
    state.terrain.slope = {0.0};
    state.terrain.aspect = {0.0};
    state.terrainRow.assign(nodeCount, 1.0);
    state.terrainColumn.assign(nodeCount, 1.0);
  }
};

// Runs the body in a fresh working folder, so that "log.txt" lands there, and returns
// the console text it printed and the log it left.
template <typename Body>
ProgramResult captureMessages(Body body) {
  TempFolder folder;
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(folder.path());
  ::testing::internal::CaptureStdout();
  body();
  ProgramResult result;
  result.console = ::testing::internal::GetCapturedStdout();
  result.log = readWholeFile(folder.path() / "log.txt");
  std::filesystem::current_path(previous);
  return result;
}

}  // namespace calvora::testing
