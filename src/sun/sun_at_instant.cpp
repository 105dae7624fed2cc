#include "sun/sun_at_instant.h"

#include <cmath>
#include <cstdint>
#include <numbers>

namespace calvora {

namespace {

constexpr double kPi = std::numbers::pi;

bool isLeapYear(int32_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// Year and day of the year (1 ..) of the date `days` days after the given one.
struct YearDay {
  int32_t year = 0, day = 0;
};
YearDay dayAfter(int32_t startDate, int64_t days) {
  const int32_t year = startDate / 10000;
  YearDay d{year, dayOfYearOf(year, (startDate % 10000) / 100, startDate % 100)};
  // The Gregorian calendar repeats every 400 years (146097 days): a far instant takes the
  // same day of the year after at most 400 years of steps.
  constexpr int64_t kFourCenturies = 146097;
  int64_t day = d.day + days % kFourCenturies;
  while (day < 1) day += isLeapYear(--d.year) ? 366 : 365;
  for (int32_t length = isLeapYear(d.year) ? 366 : 365; day > length; length = isLeapYear(d.year) ? 366 : 365) {
    day -= length;
    ++d.year;
  }
  d.day = static_cast<int32_t>(day);
  return d;
}

}  // namespace

SunAtInstant sunAtInstant(const SolarSite& site, double hour) {
  const double wholeDays = std::floor(hour / 24.0);
  const double clockHour = hour - 24.0 * wholeDays;
  const int32_t dayOfYear = dayAfter(site.startDate, static_cast<int64_t>(wholeDays)).day;

  // Equation of time (minutes) and declination of the hourly method.
  const double b = 2.0 * kPi * (dayOfYear - 81) / 364.0;
  const double equationOfTime = 9.87 * std::sin(2.0 * b) - 7.53 * std::cos(b) - 1.5 * std::sin(b);
  const double declination = 0.4098 * std::sin(2.0 * kPi * (dayOfYear + 284) / 365.0);
  // Four minutes of solar time per degree of longitude east of the zone's meridian.
  const double solarHour = clockHour + (equationOfTime + 4.0 * (site.longitude - 15.0 * site.timeZone)) / 60.0;
  const double hourAngle = (solarHour - 12.0) * kPi / 12.0;

  const double latitude = site.latitude * kPi / 180.0;
  const double sinAltitude = std::sin(latitude) * std::sin(declination) +
                             std::cos(latitude) * std::cos(declination) * std::cos(hourAngle);
  SunAtInstant sun;
  sun.altitude = std::asin(std::fmax(-1.0, std::fmin(1.0, sinAltitude)));
  sun.zenith = 0.5 * kPi - sun.altitude;
  // East and north components of the direction to the sun on the horizontal plane.
  const double east = -std::cos(declination) * std::sin(hourAngle);
  const double north = std::sin(declination) * std::cos(latitude) -
                       std::cos(declination) * std::cos(hourAngle) * std::sin(latitude);
  sun.azimuth = std::atan2(east, north);
  if (sun.azimuth < 0.0) sun.azimuth += 2.0 * kPi;
  return sun;
}

}  // namespace calvora
