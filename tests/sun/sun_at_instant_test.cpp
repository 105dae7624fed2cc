#include "sun/sun_at_instant.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace calvora {
namespace {

constexpr double kDegree = std::numbers::pi / 180.0;

// The sun by the Astronomical Almanac's low-precision formulas (about 0.01 degrees over
// 1950-2050): mean longitude and anomaly from the Julian day, the ecliptic longitude,
// right ascension and declination, and the local sidereal time. Independent of the
// model's equation of time and declination.
struct AlmanacSun {
  double altitude, azimuth;  // degrees, azimuth clockwise from north
};
AlmanacSun almanacSun(int year, int month, int day, double utHour, double latitude, double longitude) {
  if (month <= 2) {
    year -= 1;
    month += 12;
  }
  const int a = year / 100, b = 2 - a + a / 4;
  const double jd = std::floor(365.25 * (year + 4716)) + std::floor(30.6001 * (month + 1)) + day + b - 1524.5 +
                    utHour / 24.0;
  const double n = jd - 2451545.0;
  const double meanLongitude = 280.460 + 0.9856474 * n;
  const double g = (357.528 + 0.9856003 * n) * kDegree;
  const double lambda = (meanLongitude + 1.915 * std::sin(g) + 0.020 * std::sin(2 * g)) * kDegree;
  const double epsilon = (23.439 - 0.0000004 * n) * kDegree;
  const double rightAscension = std::atan2(std::cos(epsilon) * std::sin(lambda), std::cos(lambda));
  const double declination = std::asin(std::sin(epsilon) * std::sin(lambda));
  const double siderealDegrees = 280.46061837 + 360.98564736629 * n + longitude;
  const double hourAngle = siderealDegrees * kDegree - rightAscension;
  const double phi = latitude * kDegree;
  const double altitude =
      std::asin(std::sin(phi) * std::sin(declination) + std::cos(phi) * std::cos(declination) * std::cos(hourAngle));
  double azimuth = std::atan2(-std::cos(declination) * std::sin(hourAngle),
                              std::sin(declination) * std::cos(phi) - std::cos(declination) * std::cos(hourAngle) * std::sin(phi));
  if (azimuth < 0) azimuth += 2 * std::numbers::pi;
  return {altitude / kDegree, azimuth / kDegree};
}

double angleBetween(double a, double b) { return std::remainder(a - b, 360.0); }

// Instants of runs on the configured clock against the almanac at the same universal
// time: a morning, the early afternoon and an evening of July at 47 N on UTC+2, a day
// into the run, a winter morning west of Greenwich, and an instant across the new year.
TEST(SunAtInstant, AltitudeAndAzimuthAgreeWithTheAlmanac) {
  struct Case {
    SolarSite site;
    double hour;  // since midnight of the start date, local clock
    int year, month, day;
    double utHour;
  };
  const Case cases[] = {
      {{20260715, 47.2, 8.3, 2}, 8.0, 2026, 7, 15, 6.0},
      {{20260715, 47.2, 8.3, 2}, 13.25, 2026, 7, 15, 11.25},
      {{20260715, 47.2, 8.3, 2}, 19.5, 2026, 7, 15, 17.5},
      {{20260715, 47.2, 8.3, 2}, 24.0 + 10.0, 2026, 7, 16, 8.0},
      {{20260120, 40.0, -105.0, -7}, 9.0, 2026, 1, 20, 16.0},
      {{20261231, -33.9, 151.2, 10}, 24.0 + 14.0, 2027, 1, 1, 4.0},
  };
  for (const Case& c : cases) {
    const SunAtInstant sun = sunAtInstant(c.site, c.hour);
    const AlmanacSun expected = almanacSun(c.year, c.month, c.day, c.utHour, c.site.latitude, c.site.longitude);
    EXPECT_NEAR(sun.altitude / kDegree, expected.altitude, 0.5) << c.site.startDate << " hour " << c.hour;
    EXPECT_NEAR(angleBetween(sun.azimuth / kDegree, expected.azimuth), 0.0, 1.0) << c.site.startDate << " hour " << c.hour;
    EXPECT_DOUBLE_EQ(sun.zenith, std::numbers::pi / 2 - sun.altitude);
  }
}

// Moving the site 15 degrees east and the clock an hour ahead keeps the sun of every
// clock hour (the meridian moves with the zone).
TEST(SunAtInstant, ALongitudeAndItsZoneMovedTogetherKeepTheSun) {
  for (double hour : {5.0, 9.5, 12.0, 17.25, 30.0}) {
    const SunAtInstant a = sunAtInstant({20260715, 47.2, 8.3, 2}, hour);
    const SunAtInstant b = sunAtInstant({20260715, 47.2, 23.3, 3}, hour);
    EXPECT_NEAR(a.altitude, b.altitude, 1e-12) << hour;
    EXPECT_NEAR(a.azimuth, b.azimuth, 1e-12) << hour;
  }
}

// The calendar repeats every 400 years: an instant 400 years (146097 days) into a run
// sees the sun of its start, and a far start hour takes no longer than a near one.
TEST(SunAtInstant, TheCalendarRepeatsEveryFourHundredYears) {
  const SolarSite site{20260715, 47.2, 8.3, 2};
  const SunAtInstant start = sunAtInstant(site, 13.0);
  const SunAtInstant later = sunAtInstant(site, 13.0 + 24.0 * 146097.0);
  EXPECT_EQ(start.altitude, later.altitude);
  EXPECT_EQ(start.azimuth, later.azimuth);
  EXPECT_TRUE(std::isfinite(sunAtInstant(site, 2147483647.0).altitude));
}

}  // namespace
}  // namespace calvora
