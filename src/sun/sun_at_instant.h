// The sun's position at an instant of a run, for the physical scheme: the hourly
// method's equation of time and declination (solar_position.h) for the calendar day of
// the instant, and the hour angle of the instant itself, in double precision. Hours
// count from midnight at the beginning of the start date on the configured clock
// (timeZone hours east of UTC).
#pragma once

#include "sun/solar_position.h"

namespace calvora {

struct SunAtInstant {
  double altitude = 0.0;  // radians above the horizon, negative below it
  double azimuth = 0.0;   // radians clockwise from north, 0 .. 2 pi
  double zenith = 0.0;    // pi / 2 - altitude
};

// The sun at `hour` hours after midnight at the beginning of site.startDate (negative
// hours lie on the days before).
SunAtInstant sunAtInstant(const SolarSite& site, double hour);

}  // namespace calvora
