// The clock of the forcing files and of the configuration: every date a calendar day,
// every hour 0 to 23 (refused before the run, naming the file, line and column, or the
// configuration's attribute), and the hours of consecutive lines and of the two forcing
// files' lines of one forcing row compared (warned about, naming both lines).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "inputs/model_inputs.h"
#include "model/run_settings.h"

namespace calvora {

// The start and end dates are calendar days; the start hour, where the methodology
// reads it, lies from 0 to 23.
void checkRunClock(const ConfigFile& config, std::optional<Methodology> methodology);

// Forcing rows 0 .. rowsUsed - 1 of both files: a calendar date and an hour 0 to 23.
void checkForcingClock(const WeatherData& weather, const SolarRadiationData& radiation, int32_t rowsUsed);

// Consecutive lines of a file whose hours do not follow each other (the same hour or the
// next, 23 then 0), and Weather.dat and
// SolarRadiation.dat lines of the same forcing row whose date or hour differ; at most
// three of each kind, then a count.
std::vector<std::string> forcingClockWarnings(const WeatherData& weather, const SolarRadiationData& radiation);

}  // namespace calvora
