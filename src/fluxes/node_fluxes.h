// The physics of one node shared by the all-node flux operations (one fine step) and
// their per-node twins (one unsteady node and step): plain numbers in, plain numbers
// out. The twins pass in what differs between them (which node, which width, how a
// square is formed); the operations around these functions only pick the inputs.
#pragma once

#include <cstddef>
#include <cstdint>

#include "inputs/records.h"
#include "model/run_settings.h"

namespace calvora {

// How a formula squares its operand: the all-node forms multiply, the per-node twins
// call std::pow, and the two can differ in the last bit.
enum class Squaring { product, power };

// --- Bank geometry (one side of one node; lengths in metres, angles in radians)

struct BankObstacles {
  double bankHeight = 0.0;          // H0
  double vegetationHeight = 0.0;    // Hv, above the bank
  double buildingHeight = 0.0;      // Hb, above the bank
  double bankDistance = 0.0;        // d1
  double vegetationDistance = 0.0;  // d2
  double buildingDistance = 0.0;    // d3
  double canopyLength = 0.0;        // c
};

// The obstacles of one bank side at element i of its series (a Shading.dat row or a node).
inline BankObstacles bankObstaclesAt(const BankObstacleSeries& o, std::size_t i) {
  return {o.bankHeight[i],   o.vegetationHeight[i],   o.buildingHeight[i], o.bankDistance[i],
          o.vegetationDistance[i], o.buildingDistance[i], o.canopyLength[i]};
}

struct BankAngles {
  double vegetation = 0.0, bank = 0.0, building = 0.0;
};

// Elevation angles of vegetation, bank and buildings; an angle whose distance is 0 is 0.
BankAngles bankViewAngles(const BankObstacles& obstacles);

// (180 - 2 theta) / 180 with theta the largest angle in radians, as the model has it.
double skyViewFactor(const BankAngles& angles);

// Slope and aspect (radians) of the DEM cell a node lies in.
struct TerrainCell {
  double slope = 0.0, aspect = 0.0;
};

// The sun and the radiation at one step, and the terrain cell the node lies in.
struct SunOnCell {
  double altitude = 0.0, azimuth = 0.0;  // radians
  double reflectivity = 0.0;             // of the water surface, 0 .. 1
  double direct = 0.0;                   // direct radiation of the step, W/m2
  double cellSlope = 0.0, cellAspect = 0.0;
};

// The sines and cosines that shadeWidth and incidenceFactor take from the sun (one
// step) and the terrain cell (one node). The all-node operations form them once per
// step and node instead of once per formula; the values are the same.
struct SunAngles {
  double sinAltitude = 0.0, cosAltitude = 0.0, tanAltitude = 0.0;
  double sinSlope = 0.0, cosSlope = 0.0;
  double cosAzimuthToAspect = 0.0;  // cos(azimuth - cellAspect)
};
SunAngles sunAngles(const SunOnCell& sun);

struct ShadeSettings {
  double shadowOffsetFactor = 0.0;
  double extinctionPathLength = 0.0;
};

// What the shade width takes from the sun, the terrain cell and the channel direction
// alone, the same for both bank sides of a node.
struct SunOverChannel {
  bool sunUp = false;            // altitude != 0
  double acrossChannel = 0.0;    // sin(azimuth - channel azimuth)
  double shadowPerHeight = 0.0;  // |acrossChannel / tan(altitude)| when the sun is up
  double extinction = 0.0;       // of the beam in the canopy, per metre of path
  double crossingFactor = 0.0;   // |acrossChannel| x cos(altitude)
};
SunOverChannel sunOverChannel(double channelAzimuth, const SunOnCell& sun,
                              const SunAngles& sunAngles, const ShadeSettings& settings);

// Width of the channel bottom shaded by the dominant obstacle, reduced by the light
// that passes the canopy. width is the bottom width (fine grid) or the water-surface
// width (unsteady node). May be negative when a building or the bank dominates.
double shadeWidth(const BankObstacles& obstacles, const BankAngles& angles, double width,
                  const SunOverChannel& sun, const ShadeSettings& settings);

// One bank side: the first shades the hours before noon, the second the others.
enum class BankSide { first, second };

// True for the hours of the first bank side (it shades the hours before noon):
// 0 <= hour < 12.
inline bool isFirstSideHour(double hourOfDay) { return hourOfDay >= 0.0 && hourOfDay < 12.0; }

// --- Shortwave (W/m2)

// Share of the beam that falls on the cell: max(0, cos of the angle of incidence).
double incidenceFactor(const SunAngles& sunAngles);

// Direct beam absorbed under shading method 1; 0 when the shade covers more than width.
double shadedDirectShortwave(double reflectivity, double direct, double incidence, double shade,
                             double width);

// Radiation absorbed under shading method 2: (1 - shade fraction) x p x (1 - reflectivity).
double fixedShadeShortwave(double shadeFraction, double radiation, double reflectivity);

// Diffuse radiation absorbed under shading method 1.
double skyViewDiffuseShortwave(double skyView, double diffuse, double reflectivity);

// --- Longwave (W/m2; temperatures in degrees Celsius, humidity in percent)

struct LongwaveParts {
  double atmospheric = 0.0, landCover = 0.0, back = 0.0, net = 0.0;
};

LongwaveParts longwaveBalance(double airTemperature, double relativeHumidity, double cloudCover,
                              double waterTemperature, double skyFraction, Squaring squaring);

// --- Latent and sensible heat

struct Evaporation {
  double rate = 0.0;           // m/s
  double latentHeat = 0.0;     // W/m2, negative when water evaporates
  double radiationTerm = 0.0;  // the radiation part of the rate, m/s
};

// Penman combination; elevation in metres, net radiation split as the node holds it.
Evaporation evaporation(double airTemperature, double relativeHumidity, double windSpeed,
                        double elevation, double waterTemperature, double netShortwave,
                        double netLongwave, Squaring squaring);

// Sensible heat by the log profile, the Bowen ratio on latentHeat or the Bowen ratio on
// a wind-function evaporation; 0 for an unknown method, which the caller reports.
double sensibleHeat(SensibleHeatMethod method, double airTemperature, double relativeHumidity,
                    double windSpeed, double elevation, double waterTemperature, double latentHeat);

// --- Bed conduction (W/m2)

// Fine grid: conduction over distance, spread over the perimeter per unit of width.
double bedConduction(double waterTemperature, double bedTemperature, double distance,
                     double conductivity, double perimeter, double width);

// Unsteady node: conduction over half the hydraulic depth, doubled.
double bedConductionAtNode(double sedimentTemperature, double waterTemperature,
                           double hydraulicDepth, double conductivity);

}  // namespace calvora
