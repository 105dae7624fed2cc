// The report of one run: finds the result files present in an output folder, reads
// them, and renders one self-contained HTML page with inline SVG charts and the
// figures quoted from the full matrices.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "report/result_matrix.h"

namespace calvora {

// What a result file holds and how its axes are labelled.
struct ResultKind {
  std::string name;       // result name: the file is "2D_" + name + ".csv"
  std::string title;      // section heading
  std::string quantity;   // value label with its unit
  std::string unit;
  std::string timeLabel;  // one column
  std::string rowLabel;   // one row
  double rowOrigin;       // axis value of row 0
  std::string placePrefix;  // a row's place in the figures: prefix + axis value + suffix
  std::string placeSuffix;
  double rowStep = 1.0;     // axis distance between two rows
};

// The six result files a run can write, in the order the report shows them.
const std::vector<ResultKind>& resultKinds();

struct LoadedResult {
  const ResultKind* kind;
  std::string path;
  ResultMatrix matrix;
};

// Reads every result file present in folder. A missing folder, a folder without any
// result file, and a result file that cannot be read throw InputError.
std::vector<LoadedResult> loadResults(const std::string& folder);

// What the files alone cannot tell, taken from the run's configuration when it is given.
struct ReportSettings {
  int32_t methodology = 0;    // 0: not known
  int32_t distanceStep = 0;   // spacing of the unsteady nodes in metres; 0: not known
};

// Reads the methodology code and the unsteady node spacing of a configuration file; a
// file that cannot be opened or read throws InputError.
ReportSettings readReportSettings(const std::string& configPath);

std::string renderReport(const std::string& folder, const std::vector<LoadedResult>& results,
                         const ReportSettings& settings = {});

}  // namespace calvora
