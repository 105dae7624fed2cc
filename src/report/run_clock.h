// The clock of a run's result columns: the calendar date and hour of a column from the
// configuration's start date and start hour and the span of one column (60 minutes for
// the hourly files, 1 for the per-minute ones, a multiple of 60 where the physical
// scheme writes every few hours). Column c stands for
// start date + start hour + c × span; a run may cross midnight and month ends. The
// time zone (hours east of UTC) is the clock of the run's input files.
#pragma once

#include <cstdint>
#include <string>

#include "base/calendar_date.h"  // isCalendarDate

namespace calvora {


// Days from 1970-01-01 to a calendar date (negative before it).
int64_t dayNumber(int32_t date);

struct RunClock {
  int32_t startDate = 0;  // YYYYMMDD
  int32_t startHour = 0;  // 0-23
  int32_t minutesPerColumn = 60;
  int32_t timeZone = 0;   // hours east of UTC

  // Column at the full hour of that date: negative before the start, and past the last
  // column of a file after its end. The span divides an hour, so every hour has a column.
  int64_t columnAt(int32_t date, int32_t hour) const;

  // True when a column stands exactly at the full hour of that date (a span of several
  // hours has none between its columns).
  bool hasColumnAt(int32_t date, int32_t hour) const;

  // "YYYY-MM-DD HH:MM" of a column.
  std::string timeText(int64_t column) const;

  // Minutes from midnight of the start date to a column (negative before that midnight).
  int64_t minuteOf(int64_t column) const;

  // YYYYMMDD of the day a column falls on, and of the day at a minute from midnight of the start date.
  int32_t dateOf(int64_t column) const;
  int32_t dateAtMinute(int64_t minute) const;

  // "UTC+2", "UTC-5", "UTC+0".
  std::string zoneText() const;
};

// "15 Jul" or, with the year, "15 Jul 2026" of a YYYYMMDD date; "YYYY-MM-DD" by isoDateText.
std::string dayText(int32_t date, bool withYear);
std::string isoDateText(int32_t date);

}  // namespace calvora
