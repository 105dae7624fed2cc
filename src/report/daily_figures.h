// Daily figures of a result matrix on its run's clock: the calendar days the columns
// fall on, per day and row the maximum, mean and minimum of that day's columns, and the
// 7-day average of the daily maximum. A day is complete when it has a column at every
// step of its 24 hours; values that are not finite are left out.
#pragma once

#include <cstdint>
#include <vector>

#include "base/series.h"
#include "report/result_matrix.h"
#include "report/run_clock.h"

namespace calvora {

struct RunDay {
  int32_t date = 0;  // YYYYMMDD
  int32_t firstColumn = 0;
  int32_t columnCount = 0;
  bool complete = false;
};

// The days of a file of that many columns, in order.
std::vector<RunDay> runDays(const RunClock& clock, int32_t columns);

struct DayProfile {
  RunDay day;
  Series maximum;  // one element per row; NaN for a row without a finite value that day
  Series mean;
  Series minimum;
};

std::vector<DayProfile> dailyProfiles(const ResultMatrix& matrix, const std::vector<RunDay>& days);

// Per row, the highest mean of the daily maxima of 7 consecutive complete days (the
// 7-day average of the daily maximum, 7DADM, at its highest over the run); windowCount
// is how many such weeks the run holds. Empty (and 0) when it holds fewer than 7
// consecutive complete days. A window with a NaN day at a row gives NaN there.
struct SevenDayMaximum {
  Series value;
  int32_t windowCount = 0;
};

SevenDayMaximum sevenDayAverageOfDailyMaximum(const std::vector<DayProfile>& profiles);

// One row's figures of a day: its maximum with the column where it occurs first, mean and minimum.
struct DayAtRow {
  RunDay day;
  double maximum = 0.0;  // NaN without a finite value that day
  int32_t maximumColumn = -1;
  double mean = 0.0;
  double minimum = 0.0;
};

// Per day (outer) and row (inner), the mean of the values over the columns where
// daylight (the same rows and columns) is above zero, or over every column without
// daylight; NaN where no column counts. The shade of a day over its sunlit hours.
std::vector<Series> dailyMeanWhere(const ResultMatrix& values, const ResultMatrix* daylight,
                                   const std::vector<RunDay>& days);

// Per day and row, the energy of a flux over the day: Σ value × seconds per column / 10⁶,
// MJ/m² from W/m²; non-finite values count as nothing.
std::vector<Series> dailyEnergy(const ResultMatrix& flux, const std::vector<RunDay>& days, int32_t minutesPerColumn);

std::vector<DayAtRow> dailyFiguresAtRow(const ResultMatrix& matrix, int32_t row, const std::vector<RunDay>& days);

}  // namespace calvora
