// Calendar days written as YYYYMMDD numbers, as the configuration and the forcing
// files write their dates.
#pragma once

#include <cstdint>

namespace calvora {

// True for a YYYYMMDD number that names a day of the Gregorian calendar (years 1-9999).
inline bool isCalendarDate(int32_t date) {
  const int32_t year = date / 10000;
  const int32_t month = date / 100 % 100;
  const int32_t day = date % 100;
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
  static constexpr int32_t kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return day <= kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

// True for a clock hour 0 to 23.
inline bool isClockHour(int32_t hour) { return hour >= 0 && hour <= 23; }

}  // namespace calvora
