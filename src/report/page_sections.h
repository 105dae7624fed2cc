// The sections of the report page beyond one section a result file, each a piece of
// HTML: observed temperatures, simulated against observed, the daily figures of the
// temperatures, shade and sunlight by day (physical scheme), and two scenarios side by side.
#pragma once

#include <string>
#include <vector>

#include "report/observed_comparison.h"
#include "report/run_results.h"

namespace calvora {

// The fit per station, the observed points over the simulated series, and the
// observations outside the run (observed_section.cpp).
std::string observedSection(const Comparison& comparison);

// Simulated against observed with the 1:1 line, and the error against the hour of the
// day, a colour a station; empty without compared observations (observed_section.cpp).
std::string residualSection(const Comparison& comparison);

}  // namespace calvora
