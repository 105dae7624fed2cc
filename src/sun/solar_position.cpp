/*
 * Gives the sun's angles for a weather row by two separate methods. Construction splits the start
 * date and derives the daily values in single precision, from the equation of time to sunrise and
 * sunset. Each later call reads the row's hour, sets azimuth and altitude in the shared structure
 * by the hourly method, gets a zenith from the astronomical one, and appends to three series. The
 * date does not advance, so only the hour tells rows apart.
 */
#include "sun/solar_position.h"

#include <cmath>
#include <string>

#include "base/input_error.h"

namespace calvora {

namespace {

constexpr double kDayFraction = 0.041666666666666664;  // one hour as a fraction of a day

// Degrees to radians, multiplied first and then divided.
double degreesToRadians(double degrees) { return degrees * 3.14159265 / 180.0; }

// Hourly method: mean sine of the altitude over the hour that ends at the row's solar
// time, clipped to the day; azimuth clockwise from north. Both 0 at night.
void hourlySunPosition(SolarPosition& sun, float hour) {
  float t = hour + sun.timeCorrection;
  if (t < 0.0f) t += 24.0f;
  if (t > 24.0f) t -= 24.0f;

  // The hour counts as day when the interval from t - 1 to t overlaps sunrise to sunset. The
  // strict comparisons also keep start below end further down, which the division by w2 - w1
  // relies on.
  if (!(t > sun.sunriseHour && sun.sunsetHour > t - 1.0f)) {
    sun.azimuth = 0.0;
    sun.altitude = 0.0;
    return;
  }

  // With sunrise at 6 and t at 6.5, start is 6 and end 6.5, so the mean covers only the sunlit
  // half hour.
  const float start = t - 1.0f > sun.sunriseHour ? t - 1.0f : sun.sunriseHour;
  const float end = t < sun.sunsetHour ? t : sun.sunsetHour;
  const float w1 = static_cast<float>(static_cast<double>(start - 12.0f) * 0.2617994);
  const float w2 = static_cast<float>(static_cast<double>(end - 12.0f) * 0.2617994);

  const float sinLatitude = std::sin(sun.latitudeRadians);
  const float cosLatitude = std::cos(sun.latitudeRadians);
  const float sinDeclination = std::sin(sun.declination);
  const float meanSine = cosLatitude * std::cos(sun.declination) * (std::sin(w2) - std::sin(w1)) / (w2 - w1) +
                         sinLatitude * sinDeclination;

  sun.altitude = static_cast<double>(std::asin(meanSine));
  const double zenith = 1.570796325 - sun.altitude;
  // r is minus the cosine of the azimuth from north, hence the acos(-r) below. Rounding can carry
  // it just past 1 or -1, where acos would give NaN, so those cases take pi and 0.
  const double r = static_cast<double>(sinLatitude * meanSine - sinDeclination) /
                   (static_cast<double>(cosLatitude) * std::sin(zenith));
  if (r > 1.0)
    sun.azimuth = std::acos(-1.0);
  else if (r < -1.0)
    sun.azimuth = std::acos(1.0);
  else
    sun.azimuth = std::acos(-r);
  // acos covers only the eastern half, 0 to pi. When the interval reaches further past noon than
  // before it, the angle is mirrored to the west; an interval centred on noon is not.
  if (std::fabs(w2) > std::fabs(w1)) sun.azimuth = 6.2831853 - sun.azimuth;
}

}  // namespace

SolarSite readSolarSite(const ConfigFile& config) {
  return SolarSite{config.startDate(), config.latitude(), config.longitude(), config.timeZone()};
}

SolarPosition::SolarPosition(const ModelInputs& inputsIn) : SolarPosition(inputsIn, readSolarSite(inputsIn.config)) {}

SolarPosition::SolarPosition(const ModelInputs& inputsIn, const SolarSite& site)
    : inputs(inputsIn), config(inputsIn.config) {
  const int32_t date = site.startDate;
  // 20240715 leaves 715 after % 10000, so the parts are 2024, 7 and 15.
  year = (date - date % 10000) / 10000;
  month = (date % 10000 - date % 100) / 100;
  day = date % 100;
  latitude = site.latitude;
  longitude = site.longitude;
  latitudeRadians = static_cast<float>(latitude * 3.14159265 / 180.0);
  longitudeRadians = static_cast<float>(longitude * 3.14159265 / 180.0);
  timeZone = static_cast<float>(site.timeZone);

  dayOfYear = dayOfYearOf(year, month, day);
  equationOfTime = hourlyEquationOfTime(dayOfYear);
  timeCorrection = solarTimeCorrection(equationOfTime, longitudeRadians, timeZone);
  declination = hourlyDeclination(dayOfYear);
  const float halfDay = halfDayHours(latitudeRadians, declination);
  sunriseHour = 12.0f - halfDay;
  sunsetHour = 12.0f + halfDay;
}

void computeSolarPosition(SolarPosition& sun, int32_t rowIndex) {
  const IntSeries& hours = sun.inputs.weather.hour;
  // rowIndex counts from 0 and the message from 1. Refusing before anything is appended keeps the
  // three series equally long.
  if (rowIndex < 0 || static_cast<size_t>(rowIndex) >= hours.size()) {
    throw InputError("the solar position was asked for row " + std::to_string(rowIndex + 1) +
                     " of Weather.dat, which holds " + std::to_string(hours.size()) + " rows.");
  }
  const int32_t hour = hours[static_cast<size_t>(rowIndex)];
  hourlySunPosition(sun, static_cast<float>(hour));
  // Computed apart from the altitude, so at night it still holds a real angle while azimuth and
  // altitude are 0.
  const double zenith = astronomicalZenith(sun, hour);
  sun.azimuthSeries.push_back(sun.azimuth);
  sun.altitudeSeries.push_back(sun.altitude);
  sun.zenithSeries.push_back(zenith);
}

int32_t dayOfYearOf(int32_t year, int32_t month, int32_t day) {
  const bool leapYear = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  const int32_t monthLengths[12] = {31, leapYear ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int32_t dayOfYear = day;
  // 1 March gives 1 + 31 + 29 = 61 in a leap year and 60 otherwise. The bound of 12 keeps the
  // table index in range for a larger month.
  for (int32_t m = 1; m < month && m <= 12; ++m) dayOfYear += monthLengths[m - 1];
  return dayOfYear;
}

float hourlyEquationOfTime(int32_t dayOfYear) {
  const float b = static_cast<float>(static_cast<double>(dayOfYear - 81) * 6.2831853 / 364.0);
  return static_cast<float>(static_cast<double>(std::sin(b + b)) * 9.87 - static_cast<double>(std::cos(b)) * 7.53 -
                            static_cast<double>(std::sin(b)) * 1.5);
}

float solarTimeCorrection(float equationOfTime, float longitudeRadians, float timeZone) {
  // 15 degrees of longitude make one hour. A site at 10 degrees east in zone 1 lies 5 degrees west
  // of the meridian, which takes off 20 minutes.
  const float meridian = timeZone * 15.0f * 3.14159265f / 180.0f;
  return (equationOfTime + 229.18312f * (longitudeRadians - meridian)) / 60.0f;
}

float hourlyDeclination(int32_t dayOfYear) {
  return static_cast<float>(std::sin(static_cast<double>(dayOfYear + 284) * 6.2831853 / 365.0) * 0.4098);
}

float halfDayHours(float latitudeRadians, float declination) {
  // x is the cosine of the sunset hour angle. On the equator it is 0, giving a quarter turn, 6
  // hours, and so sunrise at 6 and sunset at 18.
  const float x = -(std::tan(latitudeRadians) * std::tan(declination));
  const float halfDayAngle = (x >= 1.0f || x <= -1.0f) ? 3.1415927f : std::acos(x);
  return static_cast<float>(static_cast<double>(halfDayAngle) / 0.2617994);
}

double julianDayOf(int32_t year, int32_t month, int32_t day, double dayFraction) {
  // 1 January 2000 at 0.5 becomes month 13 of 1999: a is 19, b is -13, and the sum is 2451545, the
  // epoch that astronomicalZenith subtracts.
  if (month <= 2) {
    year -= 1;
    month += 12;
  }
  const double a = std::floor(year / 100.0);
  const double b = 2.0 - a + std::floor(a / 4.0);
  return std::floor(365.25 * (year + 4716)) + std::floor(30.6001 * (month + 1)) + day + b - 1524.5 + dayFraction;
}

double longitudeZone(double longitude) { return std::round(longitude / 15.0); }

double astronomicalZenith(const SolarPosition& sun, int32_t hour) {
  const double h = static_cast<double>(static_cast<float>(hour));
  double q = h * kDayFraction;
  if (sun.month >= 4 && sun.month <= 11) q += kDayFraction;
  // q may fall below 0 or pass 1; julianDayOf just adds it, so the instant moves into the
  // neighbouring day without a change to the date.
  q -= static_cast<double>(sun.timeZone / 24.0f);

  const double t = (julianDayOf(sun.year, sun.month, sun.day, q) - 2451545.0) / 36525.0;

  double meanLongitude = 280.46646 + t * (36000.76983 + t * 0.0003032);
  meanLongitude -= 360.0 * std::floor(meanLongitude / 360.0);
  const double eccentricity = 0.016708634 - t * (4.2037e-05 + t * 1.267e-07);
  const double meanAnomaly = 357.52911 + t * (35999.05029 - t * 0.0001537);
  const double node = 125.04 - 1934.136 * t;

  const double centre = std::sin(degreesToRadians(3.0 * meanAnomaly)) * 0.000289 +
                        (std::sin(degreesToRadians(meanAnomaly)) * (1.914602 - t * (0.004817 + t * 1.4e-05)) +
                         std::sin(degreesToRadians(2.0 * meanAnomaly)) * (0.019993 - t * 0.000101));
  const double apparentLongitude = ((centre + meanLongitude) - 0.00569) - 0.00478 * std::sin(degreesToRadians(node));

  const double obliquity = 0.00256 * std::cos(degreesToRadians(node)) +
                           (23.0 + (26.0 + (21.448 - t * (46.815 + t * (0.00059 - t * 0.001813))) / 60.0) / 60.0);
  const double tanHalfObliquity = std::tan(obliquity * 3.14159265 / 360.0);
  const double tanSquared = tanHalfObliquity * tanHalfObliquity;

  const double declination =
      std::asin(std::sin(degreesToRadians(apparentLongitude)) * std::sin(degreesToRadians(obliquity)));

  const double sinMeanAnomaly = std::sin(degreesToRadians(meanAnomaly));
  const double equationOfTime =
      ((((std::sin(degreesToRadians(meanLongitude + meanLongitude)) * tanSquared -
          (eccentricity + eccentricity) * sinMeanAnomaly) +
         std::cos(degreesToRadians(meanLongitude + meanLongitude)) *
             (eccentricity * 4.0 * tanSquared * sinMeanAnomaly)) -
        std::sin(degreesToRadians(meanLongitude * 4.0)) * (tanSquared * tanSquared * 0.5)) -
       std::sin(degreesToRadians(meanAnomaly + meanAnomaly)) * (eccentricity * eccentricity * 1.25)) *
      4.0 * 57.29577957855229;

  const double zone = longitudeZone(sun.longitude);
  const double trueSolarMinutes = equationOfTime + ((sun.longitude - 15.0 * zone) * 4.0 + h * 60.0);
  // A minute is a quarter degree, and 180 is taken off so that solar noon, 720 minutes, gives 0.
  const double hourAngle = degreesToRadians(trueSolarMinutes * 0.25 - 180.0);
  return std::acos(std::cos(hourAngle) * (static_cast<double>(std::cos(sun.latitudeRadians)) * std::cos(declination)) +
                   static_cast<double>(std::sin(sun.latitudeRadians)) * std::sin(declination));
}

}  // namespace calvora
