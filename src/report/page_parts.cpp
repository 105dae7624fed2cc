/*
 * Converts rows, columns and days of a result matrix into the texts, number series, axes and
 * colours that charts are made of. Rows become distances through the origin and step of their
 * ResultKind; columns stay plain numbers, and a RunClock, when there is one, supplies dates and
 * hours as labels over them. dayLinesSvg puts these pieces together into a whole chart, while the
 * other functions hand their piece back to the caller. Nothing is kept between calls.
 */
#include "report/page_parts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "base/number_format.h"
#include "report/clock_axis.h"

namespace calvora {

// With origin 0, step 50 and the suffix " m", row 5 gives "250 m".
std::string rowPlace(const ResultKind& kind, int32_t row) {
  return kind.placePrefix + numberText(kind.rowOrigin + row * kind.rowStep) + kind.placeSuffix;
}

Series rowDistances(const ResultKind& kind, int32_t rows) {
  Series distances(static_cast<std::size_t>(std::max(rows, 0)));
  for (int32_t row = 0; row < rows; ++row) distances[row] = kind.rowOrigin + row * kind.rowStep;
  return distances;
}

Series columnNumbers(int32_t columns) {
  Series numbers(static_cast<std::size_t>(std::max(columns, 0)));
  for (int32_t column = 0; column < columns; ++column) numbers[column] = column;
  return numbers;
}

Series matrixRow(const ResultMatrix& matrix, int32_t row) {
  // Values lie row after row, so a row starts at row × columns. The cast comes before the product
  // so that it is not computed in 32 bits; row is not checked and must lie within the matrix.
  const double* values = matrix.values.data() + static_cast<std::size_t>(row) * matrix.columns;
  return Series(values, values + matrix.columns);
}

void setTimeAxis(LineChart& chart, const ResultKind& kind, const std::optional<RunClock>& clock, int32_t columns) {
  chart.xMinimumStep = 1.0;
  if (!clock) {
    chart.xLabel = kind.timeLabel;
    return;
  }
  chart.xLabel = clockAxisLabel(*clock);
  // The range ends at the last column, but at 1 at least, so that a single column does not leave
  // it without width.
  chart.xTicks = clockTicks(*clock, 0.0, std::max(columns - 1, 1));
}

void setTimeAxis(HeatMap& map, const ResultKind& kind, const std::optional<RunClock>& clock, int32_t columns) {
  if (!clock) {
    map.timeLabel = kind.timeLabel;
    return;
  }
  map.timeLabel = clockAxisLabel(*clock);
  // A column's cell reaches half a column to either side of its number, so 24 columns span -0.5 to
  // 23.5.
  map.timeTicks = clockTicks(*clock, -0.5, columns - 0.5);
}

std::string momentText(const ResultKind& kind, const std::optional<RunClock>& clock, int64_t column) {
  return clock ? clock->timeText(column) : kind.timeLabel + " " + std::to_string(column);
}

std::vector<NamedRow> threePlaces(int32_t rows) {
  std::vector<NamedRow> places;
  // Expects at least one row. Three rows give 0, 1 and 2; two give 0, 1 and 1, where the repeat is
  // skipped and row 1 keeps the name "middle"; one gives "upstream" alone.
  const int32_t rowsOf[] = {0, rows / 2, rows - 1};
  const char* names[] = {"upstream", "middle", "downstream"};
  for (int i = 0; i < 3; ++i) {
    if (i > 0 && rowsOf[i] == places.back().row) continue;
    places.push_back({rowsOf[i], names[i]});
  }
  return places;
}

std::string rampColour(std::size_t i, std::size_t count) {
  static const int stops[][3] = {{46, 111, 183}, {39, 174, 96}, {230, 160, 0}, {192, 57, 43}};
  const double share = count > 1 ? static_cast<double>(i) / static_cast<double>(count - 1) : 0.0;
  const double position = share * 3.0;
  // The last item has position 3.0; the cap keeps below + 1 inside the table and reaches the last
  // stop with part = 1. Item 1 of 3 has position 1.5, half way between the second and third stops,
  // and becomes #87a730.
  const int below = std::min(static_cast<int>(position), 2);
  const double part = position - below;
  char text[8];
  int channel[3];
  for (int c = 0; c < 3; ++c)
    channel[c] = static_cast<int>(stops[below][c] + (stops[below + 1][c] - stops[below][c]) * part + 0.5);
  std::snprintf(text, sizeof text, "#%02x%02x%02x", channel[0], channel[1], channel[2]);
  return text;
}

std::string valueWithUnit(double value, const std::string& unit) {
  return unit.empty() ? numberText(value) : numberText(value) + " " + unit;
}

std::string signedText(double value) {
  std::string text = value > 0 ? "+" : "";
  text += numberText(value);
  return text;
}


std::string dayName(const RunDay& day, int32_t minutesPerColumn) {
  std::string name = dayText(day.date, false);
  if (!day.complete) {
    // Whole hours are shown from 60 minutes on, the rest cut off: 13 hourly columns give "13 h",
    // 90 one-minute columns "1 h" and 45 of them "45 min".
    const int64_t minutes = static_cast<int64_t>(day.columnCount) * minutesPerColumn;
    name += " (" + (minutes >= 60 ? std::to_string(minutes / 60) + " h" : std::to_string(minutes) + " min") + ")";
  }
  return name;
}

// days and values run in parallel, one series a day, and the first series sets the number of rows
// for the others. Without values the result is an empty string, not an empty chart.
std::string dayLinesSvg(const std::string& title, const std::string& yLabel, const ResultKind& kind,
                          const std::vector<RunDay>& days, const std::vector<Series>& values,
                          int32_t minutesPerColumn) {
  LineChart chart;
  chart.xLabel = kind.rowLabel;
  chart.yLabel = yLabel;
  chart.xMinimumStep = kind.rowStep;
  if (values.empty()) return "";
  const Series distances = rowDistances(kind, static_cast<int32_t>(values.front().size()));
  if (days.size() <= kDayLines) {
    chart.title = title + ", one line a day";
    for (std::size_t d = 0; d < days.size(); ++d)
      chart.series.push_back({dayName(days[d], minutesPerColumn), rampColour(d, days.size()), distances, values[d]});
    return lineChartSvg(chart);
  }
  chart.title = title + ": the band of the " + std::to_string(days.size()) + " days";
  const double nan = std::numeric_limits<double>::quiet_NaN();
  Series low(distances.size(), nan), mean(distances.size(), nan), high(distances.size(), nan);
  for (std::size_t row = 0; row < distances.size(); ++row) {
    double total = 0.0;
    int count = 0;
    for (const Series& day : values) {
      if (!std::isfinite(day[row])) continue;
      // The first finite value replaces the NaN the row started with, because std::min(NaN, x)
      // would return NaN. Days of 18, NaN and 20 give 18, 19 and 20 for lowest, mean and highest;
      // a row without a finite day stays NaN.
      low[row] = count == 0 ? day[row] : std::min(low[row], day[row]);
      high[row] = count == 0 ? day[row] : std::max(high[row], day[row]);
      total += day[row];
      ++count;
    }
    if (count > 0) mean[row] = total / count;
  }
  chart.series.push_back({"highest day", "#c0392b", distances, high});
  chart.series.push_back({"mean of the days", "#333333", distances, mean});
  chart.series.push_back({"lowest day", "#2e6fb7", distances, low});
  return lineChartSvg(chart);
}

}  // namespace calvora
