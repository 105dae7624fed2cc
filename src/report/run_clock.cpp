/*
 * Converts between result columns, minutes and calendar dates by way of whole day counts. Packed
 * YYYYMMDD dates become day numbers, so spans across months and years are plain subtractions, and
 * civilFromDays turns a count back into a date. The RunClock methods meet in minuteOf, which
 * measures from midnight of the start date, not from the start hour. Dates are not validated here,
 * and columnAt needs a minutesPerColumn other than zero.
 */
#include "report/run_clock.h"

#include <cstdio>

namespace calvora {

namespace {

// Days from 1970-01-01 to year-month-day of the proleptic Gregorian calendar.
int64_t daysFromCivil(int64_t year, int64_t month, int64_t day) {
  // Years are counted from March, which puts the leap day at the end of a year. 1970-01-01 thus
  // becomes day 306 of year 1969, and the sum below comes to 719468 - 719468 = 0.
  year -= month <= 2 ? 1 : 0;
  const int64_t era = (year >= 0 ? year : year - 399) / 400;
  const int64_t yearOfEra = year - era * 400;
  const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

struct CivilDate {
  int64_t year;
  int month;
  int day;
};

CivilDate civilFromDays(int64_t days) {
  days += 719468;
  // Subtracting 146096 first makes the division round down for negative counts, so dayOfEra stays
  // within 0 to 146096.
  const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const int64_t dayOfEra = days - era * 146097;
  const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const int64_t shifted = (5 * dayOfYear + 2) / 153;
  const int day = static_cast<int>(dayOfYear - (153 * shifted + 2) / 5 + 1);
  const int month = static_cast<int>(shifted < 10 ? shifted + 3 : shifted - 9);
  return {yearOfEra + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

}  // namespace

int64_t dayNumber(int32_t date) { return daysFromCivil(date / 10000, date / 100 % 100, date % 100); }

int64_t RunClock::columnAt(int32_t date, int32_t hour) const {
  const int64_t minutes = ((dayNumber(date) - dayNumber(startDate)) * 24 + hour - startHour) * 60;
  // Floor division, so that a time before the start gives a negative column.
  const int64_t column = minutes / minutesPerColumn;
  // Division truncates toward zero: with a span of 180, one hour before the start gives -60 / 180
  // = 0, and 0 > -60 corrects it to -1.
  return column * minutesPerColumn > minutes ? column - 1 : column;
}

int64_t RunClock::minuteOf(int64_t column) const {
  return static_cast<int64_t>(startHour) * 60 + column * minutesPerColumn;
}

int32_t RunClock::dateOf(int64_t column) const { return dateAtMinute(minuteOf(column)); }

int32_t RunClock::dateAtMinute(int64_t minutes) const {
  // Rounds down to whole days: minute -1 gives -(1440 / 1440) = -1, the day before, and minute
  // 1560 gives 1, the day after.
  const int64_t days = dayNumber(startDate) + (minutes >= 0 ? minutes / 1440 : -((-minutes + 1439) / 1440));
  const CivilDate date = civilFromDays(days);
  return static_cast<int32_t>(date.year * 10000 + date.month * 100 + date.day);
}

bool RunClock::hasColumnAt(int32_t date, int32_t hour) const {
  // Goes to the column and back: from hour 0 with a span of 180, hour 4 falls in column 1, which
  // stands at minute 180 and not 240. Whether the file reaches that column is left to the caller.
  return minuteOf(columnAt(date, hour)) == (dayNumber(date) - dayNumber(startDate)) * 1440 + hour * 60;
}

std::string RunClock::timeText(int64_t column) const {
  // The remainder keeps the sign of a column before the first midnight, so a day is added to bring
  // it into 0 to 1439.
  int64_t minutes = minuteOf(column) % 1440;
  if (minutes < 0) minutes += 1440;
  char text[48];
  std::snprintf(text, sizeof text, "%s %02lld:%02lld", isoDateText(dateOf(column)).c_str(),
                static_cast<long long>(minutes / 60), static_cast<long long>(minutes % 60));
  return text;
}

// Widening to 64 bits before the negation keeps the lowest 32-bit value from overflowing.
std::string RunClock::zoneText() const { return std::string("UTC") + (timeZone < 0 ? "-" : "+") + std::to_string(timeZone < 0 ? -static_cast<int64_t>(timeZone) : timeZone); }

std::string dayText(int32_t date, bool withYear) {
  static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const int month = date / 100 % 100;
  std::string text = std::to_string(date % 100) + " " + (month >= 1 && month <= 12 ? months[month - 1] : "?");
  return withYear ? text + " " + std::to_string(date / 10000) : text;
}

std::string isoDateText(int32_t date) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date / 10000, date / 100 % 100, date % 100);
  return text;
}

}  // namespace calvora
