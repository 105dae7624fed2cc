// Position of the sun for every forcing row: the daily quantities of the start date
// (computed at construction) and, per call of computeSolarPosition, the azimuth and
// altitude of the hourly method and the zenith of the astronomical method.
#pragma once

#include <cstdint>

#include "inputs/model_inputs.h"
#include "model/series.h"

namespace calvora {

struct SolarPosition {
  // Reads startDate, latitude, longitude and timeZone and computes the daily quantities.
  explicit SolarPosition(const ModelInputs& inputs);

  const ModelInputs& inputs;
  const ConfigFile& config;
  int32_t year = 0, month = 0, day = 0;
  double latitude = 0.0, longitude = 0.0;  // degrees
  float timeZone = 0.0f;
  float latitudeRadians = 0.0f, longitudeRadians = 0.0f;
  int32_t dayOfYear = 0;
  float declination = 0.0f;
  float timeCorrection = 0.0f;  // hours added to a row's hour to give solar time
  float solarNoonHour = 12.0f;
  float sunriseHour = 0.0f, sunsetHour = 0.0f;
  double azimuth = 0.0, altitude = 0.0;  // values of the last call
  Series azimuthSeries, altitudeSeries, zenithSeries;
};

// Computes the angles of weather row rowIndex and appends them to the three series.
void computeSolarPosition(SolarPosition& sun, int32_t rowIndex);

}  // namespace calvora
