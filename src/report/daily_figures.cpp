/*
 * Groups the columns of a result matrix into calendar days and reduces each day, row by row, to a
 * few figures. runDays has to run first, because the other functions walk the day list it builds;
 * sevenDayAverageOfDailyMaximum takes that list inside the profiles made by dailyProfiles.
 * dailyProfiles and dailyFiguresAtRow share one helper, so a curve and a table drawn from the same
 * matrix agree. No state is kept between calls.
 */
#include "report/daily_figures.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace calvora {

namespace {

constexpr int32_t kDaysPerWeek = 7;
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// The maximum (its first column), mean and minimum of one row's finite values over the
// day's columns; NaN (column -1) without a finite value that day.
DayAtRow figuresOfDay(const double* values, int32_t columns, const RunDay& day) {
  // The column -1 doubles as the mark for "no value yet": a comparison with the initial NaN is
  // false, so the first finite value has to be taken without comparing.
  DayAtRow at{day, kNaN, -1, kNaN, kNaN};
  double total = 0.0;
  int32_t count = 0;
  for (int32_t column = day.firstColumn; column < day.firstColumn + day.columnCount && column < columns; ++column) {
    const double value = values[column];
    if (!std::isfinite(value)) continue;
    // The strict comparison keeps the first column on a tie: 18, 21, 21 reports the second column.
    if (at.maximumColumn < 0 || value > at.maximum) at.maximum = value, at.maximumColumn = column;
    if (count == 0 || value < at.minimum) at.minimum = value;
    total += value;
    ++count;
  }
  if (count > 0) at.mean = total / count;
  return at;
}

}  // namespace

std::vector<RunDay> runDays(const RunClock& clock, int32_t columns) {
  std::vector<RunDay> days;
  // The step is a divisor below, so a clock without a positive one yields no days.
  if (clock.minutesPerColumn <= 0) return days;
  // A span that does not divide a day leaves every day without a column at some of its steps.
  const int32_t columnsPerDay = 1440 % clock.minutesPerColumn == 0 ? 1440 / clock.minutesPerColumn : -1;
  for (int32_t column = 0; column < columns; ++column) {
    const int32_t date = clock.dateOf(column);
    // Only the last day is compared, which relies on the dates never going back from column to
    // column. Hourly columns from 22:00 put two columns in the first day and open the second at
    // column 2.
    if (days.empty() || days.back().date != date) days.push_back({date, column, 0, false});
    ++days.back().columnCount;
  }
  // Hourly columns need 24 for a complete day, so a first day starting at 22:00 with 2 is
  // incomplete. No count equals the -1 of an uneven step.
  for (RunDay& day : days) day.complete = day.columnCount == columnsPerDay;
  return days;
}

std::vector<DayProfile> dailyProfiles(const ResultMatrix& matrix, const std::vector<RunDay>& days) {
  std::vector<DayProfile> profiles;
  const std::size_t rows = static_cast<std::size_t>(matrix.rows);
  for (const RunDay& day : days) profiles.push_back({day, Series(rows, kNaN), Series(rows, kNaN), Series(rows, kNaN)});
  for (std::size_t row = 0; row < rows; ++row) {
    const double* values = matrix.values.data() + row * static_cast<std::size_t>(matrix.columns);
    for (std::size_t d = 0; d < days.size(); ++d) {
      const DayAtRow at = figuresOfDay(values, matrix.columns, days[d]);
      profiles[d].maximum[row] = at.maximum;
      profiles[d].minimum[row] = at.minimum;
      profiles[d].mean[row] = at.mean;
    }
  }
  return profiles;
}

SevenDayMaximum sevenDayAverageOfDailyMaximum(const std::vector<DayProfile>& profiles) {
  SevenDayMaximum result;
  // Adding to first, instead of subtracting 7 from the unsigned size, avoids a wrap to a huge
  // number when there are fewer than 7 days. Nine days give the starts 0, 1 and 2.
  for (std::size_t first = 0; first + kDaysPerWeek <= profiles.size(); ++first) {
    bool complete = true;
    for (std::size_t d = first; d < first + kDaysPerWeek; ++d) complete = complete && profiles[d].day.complete;
    if (!complete) continue;
    const std::size_t rows = profiles[first].maximum.size();
    // Assigned at the first complete week only, so the result stays empty without one; minus
    // infinity loses to any finite average.
    if (result.value.empty()) result.value.assign(rows, -std::numeric_limits<double>::infinity());
    for (std::size_t row = 0; row < rows; ++row) {
      double total = 0.0;
      for (std::size_t d = first; d < first + kDaysPerWeek; ++d) total += profiles[d].maximum[row];
      const double average = total / kDaysPerWeek;
      // A NaN week stays NaN at its row: it is not outweighed by the others.
      if (std::isnan(average) || std::isnan(result.value[row]))
        result.value[row] = kNaN;
      else
        result.value[row] = std::max(result.value[row], average);
    }
    // Weeks overlap and are counted once each, not per row: 8 complete days in succession make 2.
    ++result.windowCount;
  }
  return result;
}

std::vector<Series> dailyMeanWhere(const ResultMatrix& values, const ResultMatrix* daylight,
                                   const std::vector<RunDay>& days) {
  std::vector<Series> means;
  for (const RunDay& day : days) {
    Series mean(static_cast<std::size_t>(values.rows), kNaN);
    for (int32_t row = 0; row < values.rows; ++row) {
      double total = 0.0;
      int32_t count = 0;
      for (int32_t column = day.firstColumn; column < day.firstColumn + day.columnCount && column < values.columns;
           ++column) {
        const double value = values.at(row, column);
        if (!std::isfinite(value)) continue;
        // Written as a negation so that a NaN in daylight drops the column too.
        if (daylight != nullptr && !(daylight->at(row, column) > 0.0)) continue;
        total += value;
        ++count;
      }
      if (count > 0) mean[row] = total / count;
    }
    means.push_back(std::move(mean));
  }
  return means;
}

std::vector<Series> dailyEnergy(const ResultMatrix& flux, const std::vector<RunDay>& days, int32_t minutesPerColumn) {
  // Hourly columns give 3600 / 10⁶ = 0.0036, so 500 W/m² held for one column adds 1.8 MJ/m².
  const double joulesToMegajoules = minutesPerColumn * 60.0 / 1e6;
  std::vector<Series> energy;
  for (const RunDay& day : days) {
    // Sums start at 0, unlike the means, so a day without finite values shows 0 and not NaN.
    Series total(static_cast<std::size_t>(flux.rows), 0.0);
    for (int32_t row = 0; row < flux.rows; ++row) {
      for (int32_t column = day.firstColumn; column < day.firstColumn + day.columnCount && column < flux.columns;
           ++column) {
        const double value = flux.at(row, column);
        if (std::isfinite(value)) total[row] += value * joulesToMegajoules;
      }
    }
    energy.push_back(std::move(total));
  }
  return energy;
}

std::vector<DayAtRow> dailyFiguresAtRow(const ResultMatrix& matrix, int32_t row, const std::vector<RunDay>& days) {
  std::vector<DayAtRow> figures;
  if (row < 0 || row >= matrix.rows) return figures;
  const double* values = matrix.values.data() + static_cast<std::size_t>(row) * matrix.columns;
  for (const RunDay& day : days) figures.push_back(figuresOfDay(values, matrix.columns, day));
  return figures;
}

}  // namespace calvora
