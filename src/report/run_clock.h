// The clock of a run's result columns: the calendar date and hour of a column from the
// configuration's start date and start hour and the span of one column (60 minutes for
// the hourly files, 1 for the per-minute ones). Column c stands for
// start date + start hour + c × span; a run may cross midnight and month ends.
#pragma once

#include <cstdint>
#include <string>

namespace calvora {

// True for a YYYYMMDD number that names a day of the Gregorian calendar (years 1-9999).
bool isCalendarDate(int32_t date);

// Days from 1970-01-01 to a calendar date (negative before it).
int64_t dayNumber(int32_t date);

struct RunClock {
  int32_t startDate = 0;  // YYYYMMDD
  int32_t startHour = 0;  // 0-23
  int32_t minutesPerColumn = 60;

  // Column at the full hour of that date: negative before the start, and past the last
  // column of a file after its end. The span divides an hour, so every hour has a column.
  int64_t columnAt(int32_t date, int32_t hour) const;

  // "YYYY-MM-DD HH:MM" of a column.
  std::string timeText(int64_t column) const;
};

}  // namespace calvora
