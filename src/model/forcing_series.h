// The forcing of the fine steps, one element per forcing row: radiation, weather,
// upstream and bed temperature, the hour of day, the tributaries of Inflow.dat, the sun's
// angles and the reflectivity of the water surface. Built once by the set-up from the
// input records and the solar position; const after it.
#pragma once

#include "base/series.h"

namespace calvora {

// Inflow.dat's step rows (data rows 2 ...): discharge and temperature of inflows 1 to 3.
struct TributarySeries {
  Series inflow1Discharge, inflow2Discharge, inflow3Discharge;
  Series inflow1Temperature, inflow2Temperature, inflow3Temperature;
};

struct ForcingSeries {
  Series directRadiation, diffuseRadiation;  // W/m2
  Series airTemperature, relativeHumidity, windSpeed, cloudCover;
  Series upstreamTemperature;  // °C
  Series hourOfDay;
  Series bedTemperature;  // Weather.dat's sediment temperature, °C
  TributarySeries tributaries;
  Series solarAzimuth, solarAltitude;  // radians
  Series surfaceReflectivity;  // one per solar position row
};

}  // namespace calvora
