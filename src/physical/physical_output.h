// What a physical run leaves: its eleven result files and the heat and water budget lines.
#pragma once

#include <string>

#include "base/reporter.h"
#include "physical/physical_results.h"
#include "physical/physical_scheme.h"

namespace calvora {

// 2D_Temperature, 2D_EnergyFlux, 2D_Depth, 2D_Velocity, 2D_TopWidth, 2D_Shortwave,
// 2D_Longwave, 2D_Latent, 2D_Sensible, 2D_BedConduction and 2D_Shade in outputFolder; then, when
// a written value is not finite, InputError naming it (the files are kept). True when
// every file was written. Each file's messages go to the reporter.
bool writePhysicalResults(PhysicalResults& results, const std::string& outputFolder, Reporter& reporter);

// The nine lines of the heat budget ("%.12e" MJ, the closure "%.3e").
void reportHeatBudget(const HeatBudget& budget, Reporter& reporter);

// The six lines of the water budget ("%.12e" m3, the closure "%.3e").
void reportWaterBudget(const WaterBudget& budget, Reporter& reporter);

}  // namespace calvora
