// The sections of the report page beyond one section a result file, each a piece of
// HTML: observed temperatures, simulated against observed, the daily figures of the
// temperatures, shade and sunlight by day (physical scheme), and two scenarios side by side.
#pragma once

#include <string>
#include <vector>

#include "report/observed_comparison.h"
#include "report/run_results.h"
#include "report/scenario_comparison.h"

namespace calvora {

// The fit per station, the observed points over the simulated series, and the
// observations outside the run (observed_section.cpp).
std::string observedSection(const Comparison& comparison);

// Simulated against observed with the 1:1 line, and the error against the hour of the
// day, a colour a station; empty without compared observations (observed_section.cpp).
std::string residualSection(const Comparison& comparison);

// The daily maximum, mean and minimum along the reach of the run's temperature file,
// the 7-day average of the daily maximum for a week or longer, and a table of the daily
// figures at the upstream, middle and downstream nodes and the observation stations; a
// note of what is missing when the configuration is not given (daily_section.cpp).
std::string dailySection(const std::vector<LoadedResult>& results, const ReportSettings& settings,
                         const Comparison* comparison);

// The daily effective shade (2D_Shade.csv) and the daily received shortwave
// (2D_Shortwave.csv) along the reach; empty when neither file is there (daily_section.cpp).
std::string sunSection(const std::vector<LoadedResult>& results, const ReportSettings& settings);

// Run A (the report's) and run B side by side: their figures, the maximum and mean over
// the run and the 7-day average of the daily maximum along the reach, the difference
// B − A of the daily maximum, of its 7-day average and over distance and time, both
// runs' series at the upstream, middle and downstream nodes and the observation stations,
// and with observations the fit of each run to them (scenario_section.cpp).
std::string scenarioSection(const std::string& folderA, const std::vector<LoadedResult>& resultsA,
                            const Scenarios& scenarios, const ReportSettings& settings, const Comparison* comparison);

}  // namespace calvora
