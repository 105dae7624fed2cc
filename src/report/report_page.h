// The report of one run: one self-contained HTML page with inline SVG charts of the
// result files read from an output folder, the figures quoted from the full matrices,
// the flux parts of the physical scheme at three nodes, and, when observations are
// given, their comparison with the simulated temperatures; with a second run (--compare),
// the two side by side and their difference.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "report/calibration_record.h"
#include "report/observed_comparison.h"
#include "report/run_results.h"
#include "report/scenario_comparison.h"

namespace calvora {

std::string renderReport(const std::string& folder, const std::vector<LoadedResult>& results,
                         const ReportSettings& settings = {}, const Comparison* comparison = nullptr,
                         const Scenarios* scenarios = nullptr, const CalibrationRecord* calibration = nullptr);

}  // namespace calvora
