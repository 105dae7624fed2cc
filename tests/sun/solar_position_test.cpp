#include "sun/solar_position.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <numbers>
#include <string>

#include "base/input_error.h"

namespace calvora {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDegree = kPi / 180.0;

// A complete configuration whose site values are given as written in the file.
std::string configText(const std::string& startDate, const std::string& latitude, const std::string& longitude,
                       const std::string& timeZone) {
  return "<Calvora>\n"
         "  <Inputs folder=\"in\"/>\n"
         "  <Outputs folder=\"out\"/>\n"
         "  <Temporal_Domain start=\"" +
         startDate + "\" end=\"" + startDate +
         "\" unused=\"0\" startHour=\"0\" shadingMethod=\"1\" initialTemperature=\"14\""
         " shadowOffset=\"0.1\" roughness=\"0.035\" extinctionPath=\"8\"/>\n"
         "  <Shading_inputs latitude=\"" +
         latitude + "\" longitude=\"" + longitude + "\" unused1=\"0\" unused2=\"0\" timeZone=\"" + timeZone +
         "\" nodes=\"10\" methodology=\"1\" unused3=\"0\" timeSteps=\"24\" sensibleHeat=\"1\"/>\n"
         "  <Unsteady_inputs distanceStep=\"2\" timeStep=\"5\"/>\n"
         "</Calvora>\n";
}

ModelInputs inputsFor(const std::string& markupText, IntSeries hours) {
  ModelInputs inputs{ConfigFile::parseText(markupText, std::cout), {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}};
  inputs.weather.rowCount = static_cast<int32_t>(hours.size());
  inputs.weather.hour = std::move(hours);
  return inputs;
}

// Inputs with the given weather hours, for tests that give the site directly.
ModelInputs inputsWithHours(IntSeries hours) {
  return inputsFor(configText("20000101", "0", "0", "0"), std::move(hours));
}

TEST(SolarPosition, DayOfYearCountsLeapYears) {
  struct Case {
    int32_t year, month, day, expected;
  };
  const Case cases[] = {{2016, 7, 4, 186},   {2015, 7, 4, 185}, {2016, 3, 1, 61}, {2015, 3, 1, 60},
                        {2000, 3, 1, 61},    {1900, 3, 1, 60},  {2016, 1, 1, 1},  {2016, 12, 31, 366},
                        {2015, 12, 31, 365}, {2016, 2, 29, 60}};
  for (const Case& c : cases)
    EXPECT_EQ(dayOfYearOf(c.year, c.month, c.day), c.expected) << c.year << "-" << c.month << "-" << c.day;
}

TEST(SolarPosition, DayOfYearOfAMonthPastDecemberCountsTwelveMonths) {
  EXPECT_EQ(dayOfYearOf(2015, 14, 2), 367);
  EXPECT_EQ(dayOfYearOf(2015, 0, 2), 2);
}

TEST(SolarPosition, SplitsTheStartDate) {
  const ModelInputs inputs = inputsWithHours({});
  const SolarPosition sun(inputs, SolarSite{20160704, 40.0, -77.5, -5});
  EXPECT_EQ(sun.year, 2016);
  EXPECT_EQ(sun.month, 7);
  EXPECT_EQ(sun.day, 4);
  EXPECT_EQ(sun.dayOfYear, 186);
  EXPECT_EQ(sun.latitude, 40.0);
  EXPECT_EQ(sun.longitude, -77.5);
  EXPECT_EQ(sun.timeZone, -5.0f);
  EXPECT_EQ(sun.latitudeRadians, static_cast<float>(40.0 * 3.14159265 / 180.0));
  EXPECT_TRUE(sun.azimuthSeries.empty());
}

TEST(SolarPosition, ReadsTheSiteFromTheConfiguration) {
  IntSeries hours = {6, 10, 15};
  ModelInputs inputs = inputsFor(configText("20160704", "40.0", "-77.5", "-5"), hours);
  SolarPosition fromConfig(inputs);
  SolarPosition fromSite(inputs, SolarSite{20160704, 40.0, -77.5, -5});
  EXPECT_EQ(&fromConfig.config, &inputs.config);
  EXPECT_EQ(fromConfig.year, 2016);
  EXPECT_EQ(fromConfig.month, 7);
  EXPECT_EQ(fromConfig.day, 4);
  EXPECT_EQ(fromConfig.latitude, 40.0);
  EXPECT_EQ(fromConfig.longitude, -77.5);
  EXPECT_EQ(fromConfig.timeZone, -5.0f);
  EXPECT_EQ(fromConfig.timeCorrection, fromSite.timeCorrection);
  EXPECT_EQ(fromConfig.sunriseHour, fromSite.sunriseHour);
  for (int32_t row = 0; row < 3; ++row) {
    computeSolarPosition(fromConfig, row);
    computeSolarPosition(fromSite, row);
  }
  EXPECT_EQ(fromConfig.azimuthSeries, fromSite.azimuthSeries);
  EXPECT_EQ(fromConfig.altitudeSeries, fromSite.altitudeSeries);
  EXPECT_EQ(fromConfig.zenithSeries, fromSite.zenithSeries);
}

TEST(SolarPosition, ConfiguredTimeZoneIsAWholeNumberOfHours) {
  // The zone converts with atoi: 5.5 reads as 5.
  ModelInputs inputs = inputsFor(configText("20150701", "47.2", "8.3", "5.5"), {});
  const SolarPosition sun(inputs);
  EXPECT_EQ(sun.timeZone, 5.0f);
  EXPECT_EQ(sun.year, 2015);
  EXPECT_EQ(sun.month, 7);
  EXPECT_EQ(sun.day, 1);
  EXPECT_EQ(sun.dayOfYear, 182);
}

TEST(SolarPosition, DailyQuantitiesAgreeWithHandValues) {
  // Day 81: B = 0, so E = -7.53 minutes and the declination vanishes.
  EXPECT_EQ(hourlyEquationOfTime(81), -7.53f);
  EXPECT_NEAR(hourlyDeclination(81), 0.0f, 1e-7f);
  // 4 July (day 186): declination 23.45 deg x sin(360 x 470 / 365 deg), E close to -4.25 minutes.
  EXPECT_NEAR(hourlyDeclination(186), 0.4098 * std::sin(470.0 * 2.0 * kPi / 365.0), 1e-6);
  EXPECT_NEAR(hourlyDeclination(186) / kDegree, 22.83, 0.01);
  EXPECT_NEAR(hourlyEquationOfTime(186), -4.24, 0.01);
  // Midwinter in the north: declination close to -23.4 deg.
  EXPECT_NEAR(hourlyDeclination(355) / kDegree, -23.44, 0.05);
}

TEST(SolarPosition, TimeCorrectionRunsAheadEastOfTheMeridian) {
  // 4 minutes of time per degree of longitude from the zone's meridian.
  struct Case {
    double longitude;
    int32_t timeZone;
    double minutes;
  };
  const Case cases[] = {{-77.5, -5, -10.0}, {-82.5, -6, 30.0}, {-75.0, -5, 0.0}, {10.0, 1, -20.0}, {0.0, 0, 0.0}};
  for (const Case& c : cases) {
    const float longitudeRadians = static_cast<float>(c.longitude * 3.14159265 / 180.0);
    const float correction = solarTimeCorrection(-7.53f, longitudeRadians, static_cast<float>(c.timeZone));
    EXPECT_NEAR(correction, (-7.53 + c.minutes) / 60.0, 2e-6) << c.longitude;
  }
}

TEST(SolarPosition, TimeCorrectionIsFormedInSinglePrecision) {
  // The double-precision formula would give -0.23735306385564164.
  const float longitudeRadians = static_cast<float>(-77.5 * 3.14159265 / 180.0);
  EXPECT_EQ(solarTimeCorrection(hourlyEquationOfTime(186), longitudeRadians, -5.0f), -0.23735256493091583f);
}

TEST(SolarPosition, HalfDayFollowsTheSunriseEquation) {
  // Equator: 12 hours of daylight on any day; 40 deg north in July: about 14.76 hours.
  EXPECT_NEAR(halfDayHours(0.0f, hourlyDeclination(186)), 6.0f, 1e-5f);
  const float latitude = static_cast<float>(40.0 * kDegree);
  const float declination = hourlyDeclination(186);
  const double expected = std::acos(-std::tan(40.0 * kDegree) * std::tan(declination)) / (15.0 * kDegree);
  EXPECT_NEAR(halfDayHours(latitude, declination), expected, 1e-5);
}

TEST(SolarPosition, SunThatNeverSetsOrNeverRisesGivesATwentyFourHourDay) {
  const ModelInputs inputs = inputsWithHours({});
  const SolarPosition midsummer(inputs, SolarSite{20160621, 80.0, 0.0, 0});
  EXPECT_EQ(midsummer.sunriseHour, 0.0f);
  EXPECT_EQ(midsummer.sunsetHour, 24.0f);
  const SolarPosition midwinter(inputs, SolarSite{20160115, 80.0, 0.0, 0});
  EXPECT_EQ(midwinter.sunriseHour, 0.0f);
  EXPECT_EQ(midwinter.sunsetHour, 24.0f);
}

TEST(SolarPosition, StoredValuesFollowTheMixedPrecisionSteps) {
  ModelInputs inputs = inputsWithHours({6, 10, 15});
  SolarPosition sun(inputs, SolarSite{20160704, 40.0, -77.5, -5});
  EXPECT_EQ(sun.equationOfTime, -4.241183757781982f);
  EXPECT_EQ(sun.timeCorrection, -0.23735256493091583f);
  EXPECT_EQ(sun.declination, 0.3983740508556366f);
  EXPECT_EQ(sun.sunriseHour, 4.6212921142578125f);
  EXPECT_EQ(sun.sunsetHour, 19.378707885742188f);
  for (int32_t row = 0; row < 3; ++row) computeSolarPosition(sun, row);
  const Series azimuth = {1.144826129081746, 1.8101302207083307, 4.355715805367631};
  const Series altitude = {0.11453557759523392, 0.89500492811203, 0.9853082299232483};
  const Series zenith = {1.364867879586838, 0.5790256849821144, 0.6777670600730059};
  EXPECT_EQ(sun.azimuthSeries, azimuth);
  EXPECT_EQ(sun.altitudeSeries, altitude);
  EXPECT_EQ(sun.zenithSeries, zenith);
  EXPECT_EQ(sun.azimuth, azimuth[2]);
  EXPECT_EQ(sun.altitude, altitude[2]);
}

TEST(SolarPosition, SouthernSummerSunStandsInTheNorthAtMidday) {
  // Sydney in January: east of south in the morning, north-east before noon, west after.
  ModelInputs inputs = inputsWithHours({6, 12, 18});
  SolarPosition sun(inputs, SolarSite{20160115, -33.9, 151.2, 10});
  EXPECT_EQ(sun.dayOfYear, 15);
  EXPECT_EQ(sun.equationOfTime, -9.2867431640625f);
  EXPECT_EQ(sun.timeCorrection, -0.07478023320436478f);
  EXPECT_EQ(sun.declination, -0.37169426679611206f);
  for (int32_t row = 0; row < 3; ++row) computeSolarPosition(sun, row);
  const Series azimuth = {1.956931116007436, 0.6370308129881466, 4.474097590548003};
  const Series altitude = {0.09330092370510101, 1.3053780794143677, 0.3237977623939514};
  const Series zenith = {1.3812686369783667, 0.2214785744973918, 1.3526378261217613};
  EXPECT_EQ(sun.azimuthSeries, azimuth);
  EXPECT_EQ(sun.altitudeSeries, altitude);
  EXPECT_EQ(sun.zenithSeries, zenith);
  EXPECT_NEAR(sun.zenithSeries[1] / kDegree, 33.9 - 21.2, 0.3);
}

TEST(SolarPosition, AltitudeOfTheHourAroundNoonIsCloseToTheNoonAltitude) {
  // With hour 12 and a solar time of 12:30 the hour is centred on solar noon; on day 81
  // E = -7.53 minutes, so the site lies 37.53 minutes of time (9.3825 deg) east of its meridian.
  ModelInputs inputs = inputsWithHours({12});
  SolarPosition sun(inputs, SolarSite{20160321, 30.0, 9.3825, 0});
  ASSERT_NEAR(sun.timeCorrection, 0.5, 1e-5);
  computeSolarPosition(sun, 0);
  const double latitude = 30.0 * kDegree;
  const double declination = sun.declination;
  const double halfHour = 7.5 * kDegree;
  const double meanSine = std::cos(latitude) * std::cos(declination) * std::sin(halfHour) / halfHour +
                          std::sin(latitude) * std::sin(declination);
  EXPECT_NEAR(sun.altitude, std::asin(meanSine), 1e-5);
  EXPECT_NEAR(sun.altitude / kDegree, 90.0 - std::fabs(30.0 - declination / kDegree), 0.5);
  // The azimuth is that of the mean altitude, on the morning side for an hour that spans
  // noon evenly: a little east of south.
  EXPECT_LT(sun.azimuth, kPi);
  EXPECT_GT(sun.azimuth, kPi - 0.2);
}

TEST(SolarPosition, AzimuthRunsClockwiseFromNorth) {
  ModelInputs inputs = inputsWithHours({7, 9, 11, 14, 16, 18});
  // E is -4.24 minutes on 4 July: 1.0603 deg east of the meridian the correction is zero.
  SolarPosition sun(inputs, SolarSite{20160704, 45.0, 1.0603, 0});
  ASSERT_NEAR(sun.timeCorrection, 0.0, 1e-5);
  for (int32_t row = 0; row < 6; ++row) computeSolarPosition(sun, row);
  for (int32_t row = 0; row < 3; ++row) {
    EXPECT_GT(sun.azimuthSeries[row], 0.0) << row;
    EXPECT_LT(sun.azimuthSeries[row], kPi) << row;
    EXPECT_GT(sun.azimuthSeries[row + 3], kPi) << row;
    EXPECT_LT(sun.azimuthSeries[row + 3], 2.0 * kPi) << row;
    EXPECT_LT(sun.azimuthSeries[row], sun.azimuthSeries[row + 1]) << row;
  }
  // The hours 8-9 and 15-16 mirror each other about noon.
  EXPECT_NEAR(sun.azimuthSeries[1] + sun.azimuthSeries[4], 2.0 * kPi, 1e-5);
  EXPECT_NEAR(sun.altitudeSeries[1], sun.altitudeSeries[4], 1e-5);
}

TEST(SolarPosition, NightRowHasZeroAnglesButAZenith) {
  ModelInputs inputs = inputsWithHours({0, 23, 4});
  SolarPosition sun(inputs, SolarSite{20160704, 40.0, -77.5, -5});
  for (int32_t row = 0; row < 3; ++row) {
    computeSolarPosition(sun, row);
    EXPECT_EQ(sun.azimuthSeries[row], 0.0) << row;
    EXPECT_EQ(sun.altitudeSeries[row], 0.0) << row;
    EXPECT_TRUE(std::isfinite(sun.zenithSeries[row])) << row;
    EXPECT_GT(sun.zenithSeries[row], kPi / 2.0) << row;  // below the horizon
  }
  EXPECT_EQ(sun.zenithSeries[0], 2.043447778780285);
}

TEST(SolarPosition, SunriseHourStartsTheMeanOfItsHour) {
  // Sunrise at 4.62 h solar time; the row of hour 5 ends at 4.76 h.
  ModelInputs inputs = inputsWithHours({5});
  SolarPosition sun(inputs, SolarSite{20160704, 40.0, -77.5, -5});
  computeSolarPosition(sun, 0);
  const double end = 5.0 + sun.timeCorrection;
  ASSERT_LT(end - 1.0, sun.sunriseHour);
  const double latitude = sun.latitudeRadians;
  const double declination = sun.declination;
  const double w1 = (sun.sunriseHour - 12.0) * 15.0 * kDegree;
  const double w2 = (end - 12.0) * 15.0 * kDegree;
  const double meanSine = std::cos(latitude) * std::cos(declination) * (std::sin(w2) - std::sin(w1)) / (w2 - w1) +
                          std::sin(latitude) * std::sin(declination);
  EXPECT_NEAR(sun.altitude, std::asin(meanSine), 1e-5);
  EXPECT_GT(sun.altitude, 0.0);
  EXPECT_LT(sun.azimuth, kPi / 2.0);  // north of east at sunrise in summer
}

TEST(SolarPosition, AzimuthArgumentJustBelowMinusOneGivesNorth) {
  // 89 deg north at midsummer, the hour clipped to the 17 s after midnight: rounding puts
  // the azimuth cosine at -1.0000002, which counts as -1.
  ModelInputs inputs = inputsWithHours({0});
  SolarPosition sun(inputs, SolarSite{20160621, 89.0, 0.5, 0});
  computeSolarPosition(sun, 0);
  EXPECT_EQ(sun.azimuth, 0.0);
  EXPECT_NEAR(sun.altitude, (89.0 - 90.0 + 23.44) * kDegree, 0.01);
}

TEST(SolarPosition, PolarDayAndNightGiveFiniteAngles) {
  for (int32_t startDate : {20160704, 20160115}) {
    IntSeries hours;
    for (int32_t hour = 0; hour < 24; ++hour) hours.push_back(hour);
    ModelInputs inputs = inputsWithHours(hours);
    SolarPosition sun(inputs, SolarSite{startDate, 80.0, 0.0, 0});
    for (int32_t row = 0; row < 24; ++row) {
      computeSolarPosition(sun, row);
      EXPECT_TRUE(std::isfinite(sun.azimuth) && std::isfinite(sun.altitude)) << startDate << " " << row;
      EXPECT_TRUE(std::isfinite(sun.zenithSeries.back())) << startDate << " " << row;
    }
    // Midnight sun in July (about 12.8 deg up), noon sun below the horizon in January.
    if (startDate == 20160704) {
      EXPECT_GT(sun.altitudeSeries[0], 0.0);
    } else {
      EXPECT_LT(sun.altitudeSeries[12], 0.0);
    }
  }
}

TEST(SolarPosition, JulianDayOfKnownDates) {
  struct Case {
    int32_t year, month, day;
    double fraction, expected;
  };
  const Case cases[] = {{2000, 1, 1, 0.5, 2451545.0},   {1999, 12, 31, 0.0, 2451543.5}, {2016, 1, 15, 0.0, 2457402.5},
                        {2016, 2, 29, 0.0, 2457447.5},  {2016, 3, 1, 0.0, 2457448.5},   {2016, 7, 4, 0.25, 2457573.75},
                        {1582, 10, 15, 0.0, 2299160.5}, {1900, 3, 1, 0.0, 2415079.5}};
  for (const Case& c : cases)
    EXPECT_EQ(julianDayOf(c.year, c.month, c.day, c.fraction), c.expected) << c.year << "-" << c.month;
}

TEST(SolarPosition, LongitudeZoneRoundsHalvesAwayFromZero) {
  EXPECT_EQ(longitudeZone(-77.5), -5.0);
  EXPECT_EQ(longitudeZone(-82.5), -6.0);
  EXPECT_EQ(longitudeZone(82.5), 6.0);
  EXPECT_EQ(longitudeZone(7.4), 0.0);
  EXPECT_EQ(longitudeZone(-7.5), -1.0);
}

TEST(SolarPosition, ZenithAtSolarNoonIsLatitudeLessDeclination) {
  // At longitude 0, hour 12 is solar noon up to the equation of time (about -4.5 minutes
  // on 4 July, about -9.4 minutes on 15 January); the declination is 22.80 deg at 13:00 UT
  // on 4 July 2016 and -21.2 deg on 15 January.
  ModelInputs inputs = inputsWithHours({12});
  const SolarPosition july(inputs, SolarSite{20160704, 45.0, 0.0, 0});
  EXPECT_NEAR(astronomicalZenith(july, 12) / kDegree, 45.0 - 22.80, 0.03);
  const SolarPosition january(inputs, SolarSite{20160115, 45.0, 0.0, 0});
  EXPECT_NEAR(astronomicalZenith(january, 12) / kDegree, 45.0 + 21.2, 0.1);
  // The true solar time comes from the longitude's own zone, not the configured one, which
  // only shifts the instant of the date (a few minutes of arc of declination per hour).
  const SolarPosition otherZone(inputs, SolarSite{20160704, 45.0, 0.0, 3});
  EXPECT_NEAR(astronomicalZenith(otherZone, 12), astronomicalZenith(july, 12), 1e-3);
}

TEST(SolarPosition, ZenithOfAWestLongitudeUsesItsRoundedZone) {
  // -82.5, -67.5 and -97.5 deg all lie 7.5 deg east of the meridian of their rounded zones
  // (-6, -5 and -7), so they share the true solar time; -90 deg lies on its meridian.
  ModelInputs inputs = inputsWithHours({});
  const auto zenithAt = [&](double longitude) {
    return astronomicalZenith(SolarPosition(inputs, SolarSite{20160704, 45.0, longitude, -6}), 12);
  };
  EXPECT_EQ(zenithAt(-82.5), zenithAt(-67.5));
  EXPECT_EQ(zenithAt(-82.5), zenithAt(-97.5));
  EXPECT_NE(zenithAt(-82.5), zenithAt(-90.0));
  EXPECT_EQ(zenithAt(-77.5), zenithAt(-62.5));  // zones -5 and -4, 2.5 deg west of each
}

TEST(SolarPosition, RepeatedDaysRepeatThePositions) {
  IntSeries hours;
  for (int32_t day = 0; day < 3; ++day)
    for (int32_t hour = 0; hour < 24; ++hour) hours.push_back(hour);
  ModelInputs inputs = inputsWithHours(hours);
  SolarPosition sun(inputs, SolarSite{20160704, 40.0, -77.5, -5});
  for (int32_t row = 0; row < 72; ++row) computeSolarPosition(sun, row);
  ASSERT_EQ(sun.zenithSeries.size(), 72u);
  for (int32_t row = 0; row < 48; ++row) {
    EXPECT_EQ(sun.azimuthSeries[row], sun.azimuthSeries[row + 24]);
    EXPECT_EQ(sun.altitudeSeries[row], sun.altitudeSeries[row + 24]);
    EXPECT_EQ(sun.zenithSeries[row], sun.zenithSeries[row + 24]);
  }
}

TEST(SolarPosition, RowOutsideTheWeatherRecordIsRefused) {
  ModelInputs inputs = inputsWithHours({1, 2});
  SolarPosition sun(inputs, SolarSite{20160704, 40.0, -77.5, -5});
  EXPECT_THROW(computeSolarPosition(sun, 2), InputError);
  EXPECT_THROW(computeSolarPosition(sun, -1), InputError);
  EXPECT_TRUE(sun.azimuthSeries.empty());
}

}  // namespace
}  // namespace calvora
