// The solver's set-up: grids, reach data at the nodes, forcing series in time, bed
// sediment, channel geometry, volumes and flows, in their fixed order with their
// console and log lines. Reads the input records, the solar position of every row and
// the run settings; returns the values the schemes read.
#pragma once

#include "base/reporter.h"
#include "inputs/model_inputs.h"
#include "model/model_setup.h"
#include "model/run_settings.h"
#include "sun/solar_position.h"

namespace calvora {

// Runs every set-up stage; the unsteady grid only for the explicit scheme.
ModelSetup runSetup(const ModelInputs& inputs, const SolarPosition& solarPosition, const RunSettings& settings,
                    Reporter& reporter);

}  // namespace calvora
