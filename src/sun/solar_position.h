// Position of the sun for every forcing row: the daily quantities of the start date
// (computed at construction) and, per call of computeSolarPosition, the azimuth and
// altitude of the hourly method and the zenith of the astronomical method.
#pragma once

#include <cstdint>

#include "base/series.h"
#include "inputs/model_inputs.h"

namespace calvora {

// The configuration values the solar position is built from.
struct SolarSite {
  int32_t startDate = 0;   // YYYYMMDD
  double latitude = 0.0;   // degrees, positive north
  double longitude = 0.0;  // degrees, positive east
  int32_t timeZone = 0;    // whole hours, negative west of Greenwich
};

SolarSite readSolarSite(const ConfigFile& config);

struct SolarPosition {
  // Reads startDate, latitude, longitude and timeZone and computes the daily quantities.
  explicit SolarPosition(const ModelInputs& inputs);
  // The same with the site given directly; the configuration is not read.
  SolarPosition(const ModelInputs& inputs, const SolarSite& site);

  const ModelInputs& inputs;
  const ConfigFile& config;
  int32_t year = 0, month = 0, day = 0;
  double latitude = 0.0, longitude = 0.0;  // degrees
  float timeZone = 0.0f;
  float latitudeRadians = 0.0f, longitudeRadians = 0.0f;
  int32_t dayOfYear = 0;
  float equationOfTime = 0.0f;  // minutes, of the hourly method
  float declination = 0.0f;
  float timeCorrection = 0.0f;  // hours added to a row's hour to give solar time
  float sunriseHour = 0.0f, sunsetHour = 0.0f;
  double azimuth = 0.0, altitude = 0.0;  // values of the last call
  Series azimuthSeries, altitudeSeries, zenithSeries;
};

// Computes the angles of weather row rowIndex and appends them to the three series.
// A row outside the weather record is refused with an InputError.
void computeSolarPosition(SolarPosition& sun, int32_t rowIndex);

// Day of the year, 1 on 1 January; February has 29 days in Gregorian leap years.
int32_t dayOfYearOf(int32_t year, int32_t month, int32_t day);

// Equation of time of the hourly method, in minutes, single precision.
float hourlyEquationOfTime(int32_t dayOfYear);

// Hours from clock time to solar time: the equation of time (minutes) and the site's
// longitude east of the time zone's meridian, both in single precision.
float solarTimeCorrection(float equationOfTime, float longitudeRadians, float timeZone);

// Declination of the hourly method, radians.
float hourlyDeclination(int32_t dayOfYear);

// Half the length of the day in hours; 12 where the sun does not set, and also where
// it does not rise (both give a half-day angle of pi).
float halfDayHours(float latitudeRadians, float declination);

// Julian day of a calendar date at the given fraction of the day; January and
// February count as months 13 and 14 of the year before.
double julianDayOf(int32_t year, int32_t month, int32_t day, double dayFraction);

// Whole-hour zone of a longitude in degrees, halves rounded away from zero.
double longitudeZone(double longitude);

// Zenith angle of the astronomical method for the start date at the given clock hour.
double astronomicalZenith(const SolarPosition& sun, int32_t hour);

}  // namespace calvora
