// The result files of one run as the report knows them: what each file holds, its
// unit and the meaning of its rows and columns, how the run's configuration sharpens
// that meaning, and the reading of every result file present in an output folder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <optional>

#include "report/result_matrix.h"
#include "report/run_clock.h"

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
  int32_t minutesPerColumn = 0;  // span of a column: 60 or 1; 0 where only the scheme tells
  bool physicalOnly = false;     // written only by the physical scheme
};

// Every result file a run can write, in the order the report shows them: the
// temperature and total flux of the fine-grid schemes (codes 1, 3, 4), the flux parts,
// hydraulics and beam shade of the physical scheme (code 4), the files of the explicit scheme.
const std::vector<ResultKind>& resultKinds();

// The five flux parts of the physical scheme, in the order of its heat balance.
const std::vector<std::string>& fluxPartNames();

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
  int32_t startDate = 0;      // YYYYMMDD; 0: not known
  int32_t startHour = 0;
  int32_t timeZone = 0;       // hours east of UTC: the clock of the run's files
  // The physical scheme's result rows and columns (Physical_inputs): cell length, an
  // output row every rowSpacing m (0: every cell), rows at listed distances, a column
  // every hoursPerColumn hours.
  double cellLength = 1.0;
  double rowSpacing = 0.0;
  bool listedRows = false;
  int32_t hoursPerColumn = 1;
};

// Reads the methodology code, the unsteady node spacing, the start date, the start
// hour, the time zone and the physical scheme's result rows and columns of a
// configuration file (a Physical_inputs value that does not read leaves its default:
// the run itself refuses it); a file that cannot be opened or read throws InputError.
ReportSettings readReportSettings(const std::string& configPath);

// The kind with what the settings tell about it: the span of a column of
// 2D_Temperature.csv and 2D_EnergyFlux.csv (an hour for codes 1 and 4, a minute for
// code 3) and its label, their row distances (node k at k + 1 m for codes 1 and 3, at k m for code 4),
// and the distance of the rows of the per-hour files (the unsteady node spacing × row);
// for the physical scheme's files the cell length or output spacing as the row distance
// (rows at listed distances are counted as output rows) and the span of a column.
ResultKind kindAsShown(const ResultKind& kind, const ReportSettings& settings);

// The clock of a kind as shown, when the settings give a calendar start date, a start
// hour 0-23 and the kind's column span is known; nothing otherwise.
std::optional<RunClock> clockOf(const ResultKind& shown, const ReportSettings& settings);

}  // namespace calvora
