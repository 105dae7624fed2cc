// Refusals of physically impossible input values among the rows and nodes a run uses:
// the site of the configuration (latitude, longitude, time zone), the forcing rows of
// Weather.dat and SolarRadiation.dat, the tributary temperatures of Inflow.dat, the
// groundwater temperature and the sediment depth of BedData.dat and the fixed shading of
// ShadingPercent.dat. The ranges, names and columns come from the files' tables.
// Each check throws InputError naming the file, the line as the file counts it (the
// header is line 1), the column, the value and the range. Every scheme calls the
// checks of the inputs it reads with the rows it reads.
#pragma once

#include <cstdint>

#include "inputs/model_inputs.h"
#include "model/run_settings.h"

namespace calvora {

// Latitude -90 to 90, longitude -180 to 360, time zone -12 to 14.
void checkSiteRanges(const ConfigFile& config);

// The initial water temperature of the configuration, -5 to 100 degrees C.
void checkInitialTemperatureRange(const ConfigFile& config);

// Forcing rows 0 .. rowsUsed - 1 of both files: air temperature not below -459.67 F,
// wind not negative, cloud cover 0 to 1, relative humidity 0 to 100, upstream water
// temperature -5 to 100 C; direct and diffuse radiation not negative.
void checkForcingRanges(const WeatherData& weather, const SolarRadiationData& radiation, int32_t rowsUsed);

// The temperatures of inflows 2 and 3 in the first stepRowsUsed step rows (data rows
// 2 ...), -5 to 100 C.
void checkTributaryTemperatureRanges(const InflowData& inflow, int32_t stepRowsUsed);

// The groundwater temperature that every node of the schemes 1 to 3 takes (BedData.dat
// data row 2), -5 to 100 C.
void checkGroundwaterTemperatureRange(const BedData& bed);

// The groundwater temperature, -5 to 100 C, in the data rows that the interpolation to
// the positions first .. last (m along the reach) reads: the physical scheme's nodes.
void checkGroundwaterTemperatureRangeAlong(const BedData& bed, double first, double last);

// Shade fraction and sky view factor 0 to 1 in the data rows that the interpolation to
// the positions first .. last reads (nodes 1 .. nodeCount for the schemes 1 to 3).
void checkShadingPercentRanges(const ShadingPercentData& percent, double first, double last);

// The forcing rows a methodology reads: the fine-grid and the physical schemes one per
// time step, the explicit scheme all of them (its time axis spans every row).
int32_t forcingRowsUsed(std::optional<Methodology> methodology, int32_t timeStepCount, int32_t forcingRowCount);

// Every sediment depth that the interpolation to the positions first .. last reads, and
// the depth it gives at first and last (beyond the end distances), must be positive.
void checkSedimentDepths(const BedData& bed, double first, double last);

// Every check above that the configured methodology and shading method reach. Called by
// validateRun after the checks of the row counts.
void checkValueRanges(const ModelInputs& inputs, const RunSettings& settings);

}  // namespace calvora
