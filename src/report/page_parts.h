// Pieces the sections of the report page share: where a row of a file lies, the
// series a chart takes from a matrix, the time axis of a chart (the run's clock when it
// is known, the column count otherwise), the text of a moment, and colours for a line a day.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/series.h"
#include "report/daily_figures.h"
#include "report/result_matrix.h"
#include "report/run_clock.h"
#include "report/run_results.h"
#include "report/svg_chart.h"

namespace calvora {

// "250 m" or "unsteady node 3": the place of a row in the figures.
std::string rowPlace(const ResultKind& kind, int32_t row);

// The axis value of every row, and the column numbers 0 … columns − 1.
Series rowDistances(const ResultKind& kind, int32_t rows);
Series columnNumbers(int32_t columns);

// One row of a matrix over its columns.
Series matrixRow(const ResultMatrix& matrix, int32_t row);

// The time axis of a chart whose x values are column numbers: dates and hours on the
// clock when there is one, else the kind's column label and column numbers.
void setTimeAxis(LineChart& chart, const ResultKind& kind, const std::optional<RunClock>& clock, int32_t columns);
void setTimeAxis(HeatMap& map, const ResultKind& kind, const std::optional<RunClock>& clock, int32_t columns);

// "2026-07-15 13:00" on the clock, or "hour 13" (the kind's column label) without one.
std::string momentText(const ResultKind& kind, const std::optional<RunClock>& clock, int64_t column);

// The first, middle and last row (fewer when they coincide), with their names.
struct NamedRow {
  int32_t row;
  std::string name;
};
std::vector<NamedRow> threePlaces(int32_t rows);

// A colour for item i of count, from blue (first) through green to red (last).
std::string rampColour(std::size_t i, std::size_t count);

// The name of a day in a legend: "15 Jul", with the hours it has when it is not complete.
std::string dayName(const RunDay& day, int32_t minutesPerColumn);

// A profile chart along the reach of a value per day (values[day][row]): one line a day
// up to kDayLines days; beyond, the lowest, mean and highest of the days at each row.
inline constexpr std::size_t kDayLines = 12;
std::string dayLinesSvg(const std::string& title, const std::string& yLabel, const ResultKind& kind,
                        const std::vector<RunDay>& days, const std::vector<Series>& values, int32_t minutesPerColumn);

// Text with its unit: "2.5 °C", or the number alone when the unit is empty.
std::string valueWithUnit(double value, const std::string& unit);

// A difference with its sign: "+0.5" above zero, "-0.5" and "0" as numberText writes them.
std::string signedText(double value);

}  // namespace calvora
