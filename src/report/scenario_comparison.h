// Two runs of one reach and period held side by side (--compare): the run the report is
// about (A) and the other run (B), their labels, the temperature file they are compared
// by, the check that they share nodes and times, and their difference B − A.
#pragma once

#include <string>
#include <vector>

#include "report/result_matrix.h"
#include "report/run_results.h"

namespace calvora {

struct Scenarios {
  std::string labelA = "A";
  std::string labelB = "B";
  std::string folderB;
  std::vector<LoadedResult> resultsB;
};

// The temperature file of a run: the one observations are compared with when the
// settings name the scheme (methodology 1 to 4), else the first present of
// 2D_Temperature.csv, 2D_Minutely_Temperature.csv and 2D_Hourly_Temperature.csv;
// nullptr when the run has none.
const LoadedResult* runTemperature(const std::vector<LoadedResult>& results, const ReportSettings& settings);

// Throws InputError unless both runs hold that temperature file and every file both hold
// has the same rows (nodes) and columns (times); the message names the file, both
// folders and both shapes.
void requireSameNodesAndTimes(const std::string& folderA, const std::vector<LoadedResult>& resultsA,
                              const Scenarios& scenarios, const ReportSettings& settings);

// One line for the console: "B − A: from -0.2 to +0.9 K (the largest at 1999 m,
// 2026-07-15 16:00)" over the temperature file; empty when it is missing from a run.
std::string differenceText(const std::vector<LoadedResult>& resultsA, const Scenarios& scenarios,
                           const ReportSettings& settings);

// b − a value by value (same rows and columns).
ResultMatrix differenceMatrix(const ResultMatrix& a, const ResultMatrix& b);

}  // namespace calvora
