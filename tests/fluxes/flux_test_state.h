// A hand-built model state for the heat-flux tests: a small reach whose fields the
// tests fill directly, the fluxes of a fine-grid step at zero, and a recording reporter
// for the operations' messages.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <string>

#include "fluxes/fine_grid_fluxes.h"
#include "inputs/model_inputs.h"
#include "model/model_state.h"
#include "sun/solar_position.h"
#include "support/program_run.h"
#include "support/recording_reporter.h"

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
  return ModelInputs{ConfigFile::parseText(kFluxTestConfig, std::cout), {}, {}, {}, {}, {}, {}, {}, {}, {}, {}};
}

// A model state of nodeCount fine nodes and stepCount fine steps with every per-node
// Series sized to zeros, the fluxes of the fine grid at zero, and one sun value per step
// on the unsteady time grid.
struct FluxTestState {
  ModelInputs inputs;
  SolarPosition sun;
  ModelState state;
  FineGridFluxes fluxes;
  RecordingReporter reporter;

  FluxTestState(int32_t nodeCount, int32_t stepCount)
      : inputs(fluxTestInputs()), sun(inputs), state(inputs, sun), fluxes(zeroFineGridFluxes(nodeCount)) {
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
// the console text it printed and the log it left (for the per-node twins, which write
// to the program's console and run log).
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
