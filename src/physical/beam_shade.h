// The share of the sun's beam that a channel's surroundings keep from its water surface
// at an instant (the physical scheme). The sun stands on one side of the channel line
// (channel azimuth beta, the direction the water flows, clockwise from north; sun
// azimuth A, altitude alpha): the first bank of Shading.dat is the right bank looking
// downstream, so it faces the sun when sin(A - beta) > 0 (the east bank of a channel
// flowing north, the morning side), the second bank otherwise. An obstacle of the sunward
// bank whose top stands h above the water surface at horizontal distance d from the
// water's edge casts its shadow s = h |sin(A - beta)| / tan(alpha) - d across the water;
// it shades clamp(s / W, 0, 1) of the top width W, the strip next to that bank. Bank and
// buildings are opaque; vegetation passes 1 - canopy density of the beam in its strip;
// the largest shadow of each kind counts (the strips overlap from the bank outwards).
// With the sun below the horizon or below the terrain's horizon, the whole beam is kept
// from the water.
#pragma once

#include <cmath>

#include "fluxes/node_fluxes.h"

namespace calvora {

// The sun as the shade sees it: formed once for an instant, its terrain horizon set for
// each node.
struct ShadeSun {
  ShadeSun(double altitude = 0.0, double azimuth = 0.0, double terrainHorizon = 0.0)
      : altitude(altitude), azimuth(azimuth), terrainHorizon(terrainHorizon), tanAltitude(std::tan(altitude)) {}
  double altitude, azimuth;  // radians
  double terrainHorizon;     // the terrain's elevation angle toward the sun, radians
  double tanAltitude;        // tan(altitude)
};

// True when the first bank (the right bank looking downstream) faces the sun.
bool firstBankFacesSun(double sunAzimuth, double channelAzimuth);

// The share (0 .. 1) of the beam kept from a water surface of width topWidth (> 0 m)
// by the sunward bank's obstacles of canopy density (0 .. 1) and by the terrain.
// Heights and distances in metres: the bank's top at bankHeight above the water surface
// and bankDistance from the water's edge; vegetation and buildings stand vegetationHeight
// and buildingHeight above the bank, at their own distances; a height of 0 is no
// obstacle. The canopy length is not read.
double beamShade(const BankObstacles& sunward, double canopyDensity, double channelAzimuth, double topWidth,
                 const ShadeSun& sun);

}  // namespace calvora
