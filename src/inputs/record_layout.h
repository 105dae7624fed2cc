// The one reader of the stored layout of the input records. The readers keep the rows
// as the earlier tool stored them, and the legacy schemes depend on that storage:
// - the six longitudinal files (the reach files and Inflow.dat) keep their header line
//   as row 0 and an end-of-file copy of the last line, so data row m (1-based, as a
//   user counts the lines after the header) is stored row m;
// - Inflow.dat's data row 1 holds the inflow node numbers, its data rows 2 .. its step rows;
// - Weather.dat ends with an end-of-file copy; SolarRadiation.dat stores its first line
//   twice and ends with an end-of-file copy, so the legacy forcing row k of both files
//   is stored row k (radiation row k is the line before weather row k's from row 1 on).
// - the forcing as written (inputs/forcing_as_written.h, the physical scheme's reading)
//   holds line h of the run's dates at row h of SolarRadiation.dat, like Weather.dat's
//   legacy record, each followed by the end-of-file copy.
// Every consumer asks the records by data row, step, forcing row or hour through these
// functions; none writes an offset for the header, the first-row copy or the copy at
// the end.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "inputs/records.h"

namespace calvora {

// --- The longitudinal records ---------------------------------------------------

// The number of data rows of a longitudinal record (0 for one not read).
template <class Record>
int32_t dataRowCount(const Record& record) {
  return std::max(record.rowCount - 2, 0);
}

// The stored row of data row m (1 .. dataRowCount).
inline std::size_t storedRowOfDataRow(int32_t dataRow) { return static_cast<std::size_t>(dataRow); }

// The data rows of one column of a longitudinal record of rowCount stored rows:
// element m - 1 of the result is data row m.
template <typename Value>
std::vector<Value> dataRows(const std::vector<Value>& column, int32_t rowCount) {
  if (rowCount < 3) return {};
  return std::vector<Value>(column.begin() + 1, column.begin() + (rowCount - 1));
}

// The data row of element `index` of a series made by dataRows.
inline int32_t dataRowOfElement(std::size_t index) { return static_cast<int32_t>(index) + 1; }

// The 1-based line of the file that data row m was read from ("line <n>"); a record
// made without line numbers (not by a reader) names the stored row.
template <class Record>
std::string dataRowLineText(const Record& record, int32_t dataRow) {
  return fileLineText(record.line, storedRowOfDataRow(dataRow));
}

// "lines <a> and <b>" for two stored rows of a record ("stored row ..." for a record made
// without line numbers).
inline std::string twoLinesText(const IntSeries& lines, std::size_t a, std::size_t b) {
  if (a < lines.size() && b < lines.size() && lines[a] > 0 && lines[b] > 0) {
    return "lines " + std::to_string(lines[a]) + " and " + std::to_string(lines[b]);
  }
  return fileLineText(lines, a) + " and " + fileLineText(lines, b);
}

// --- Inflow.dat ---------------------------------------------------------------------

// Data row 1 holds the node numbers (1-based fine nodes) of inflows 1 to 3 in the
// temperature columns, data row inflowDataRowOfStep(s) the values of step s.
inline constexpr int32_t kInflowNodeDataRow = 1;
inline int32_t inflowDataRowOfStep(int32_t step) { return step + 2; }

inline bool hasInflowNodeRow(const InflowData& inflow) { return dataRowCount(inflow) >= kInflowNodeDataRow; }

// The number of step rows (the data rows after the node row).
inline int32_t inflowStepRowCount(const InflowData& inflow) {
  return std::max(dataRowCount(inflow) - kInflowNodeDataRow, 0);
}

// The step rows of one column of Inflow.dat, element s the value of step s.
inline Series inflowStepRows(const Series& column, const InflowData& inflow) {
  const int32_t steps = inflowStepRowCount(inflow);
  if (steps < 1) return {};
  const auto first = static_cast<std::ptrdiff_t>(storedRowOfDataRow(inflowDataRowOfStep(0)));
  return Series(column.begin() + first, column.begin() + first + steps);
}

// --- Weather.dat and SolarRadiation.dat ------------------------------------------------

// The lines of the run's dates each file gave (the copies the reading adds aside).
inline int32_t weatherLineCount(const WeatherData& weather) { return std::max(weather.rowCount - 1, 0); }
inline int32_t radiationLineCount(const SolarRadiationData& radiation) {
  return std::max(radiation.rowCount - 2, 0);
}

// The legacy forcing rows the schemes read: one per weather line and one more (the
// weather's end-of-file copy, the radiation's last line).
inline int32_t forcingRowCount(const SolarRadiationData& radiation) { return radiation.rowCount - 1; }

// The stored row of legacy forcing row k, in Weather.dat's and SolarRadiation.dat's records.
inline std::size_t storedRowOfForcingRow(int32_t forcingRow) { return static_cast<std::size_t>(forcingRow); }

// The first `rows` forcing rows of one column.
template <typename Value>
std::vector<Value> forcingRows(const std::vector<Value>& column, int32_t rows) {
  return std::vector<Value>(column.begin(), column.begin() + rows);
}

// The run's length check: SolarRadiation.dat stores one row more than Weather.dat,
// which it does when both files hold a line for the same hours.
inline bool forcingLengthsAgree(const WeatherData& weather, const SolarRadiationData& radiation) {
  return radiation.rowCount == weather.rowCount + 1;
}

// SolarRadiation.dat's stored row that holds the line read for the same hour as
// Weather.dat's stored row k (the first line is stored twice).
inline std::size_t radiationRowOfWeatherRow(std::size_t weatherRow) { return weatherRow + 1; }

// --- The forcing as written ---------------------------------------------------------

// The row of the as-written SolarRadiation.dat record or of Weather.dat's record that
// gives hour h (0 ..): row h, the last row for hours past the file. rowCount must be at
// least 1.
inline std::size_t forcingRowOfHour(int32_t rowCount, int32_t hour) {
  return static_cast<std::size_t>(hour < rowCount ? hour : rowCount - 1);
}

}  // namespace calvora
