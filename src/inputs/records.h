// The input-data records: one column per stored field of each input file, named by what
// the field means (Shading.dat's two banks group seven columns each), every column of a
// record the same length, rowCount the number of stored rows. The six longitudinal
// files keep their header line as row 0 and an end-of-file copy of the last line, so
// their data rows are 1 .. rowCount - 2. line holds, for every stored row, the 1-based
// line of the file where it was read (a copy has its original's).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/series.h"

namespace calvora {

// "line <n>" for stored row `row` of a record, as its line column gives it, or
// "stored row <row>" for a record made without one.
inline std::string fileLineText(const IntSeries& line, std::size_t row) {
  if (row < line.size() && line[row] > 0) return "line " + std::to_string(line[row]);
  return "stored row " + std::to_string(row);
}

struct GroundwaterData {  // GW_Discharge.dat
  IntSeries key;
  Series distance, discharge;
  IntSeries line;
  int32_t rowCount = 0;
};

struct InflowData {  // Inflow.dat: data row 1 holds the inflow node numbers
  IntSeries key;
  Series inflow1Discharge, inflow1Temperature;
  Series inflow2Discharge, inflow2Temperature;
  Series inflow3Discharge, inflow3Temperature;
  IntSeries line;
  int32_t rowCount = 0;
};

struct MorphologyData {  // Morphology.dat; columns 3 and 11 are read but not stored
  IntSeries key;
  Series distance, bottomWidth, referenceDepth, referenceDischarge, bedSlope;
  Series terrainRow, terrainColumn;  // 1-based cell of DEM.txt under the site
  Series manningRoughness;           // column 10: the physical scheme's n where positive, 0 to fit it
  Series sideSlope;
  IntSeries line;
  int32_t rowCount = 0;
};

struct BedData {  // BedData.dat
  IntSeries key;
  Series distance, sedimentDepth, groundwaterTemperature;
  std::vector<std::string> sedimentType;
  Series hydraulicConductivity, grainSize, finesFraction;
  IntSeries line;
  int32_t rowCount = 0;
};

// The obstacles of one bank, one series per quantity (m): an element per row in
// Shading.dat, per fine node in the set-up's reach description. Vegetation and building
// heights are above the bank.
struct BankObstacleSeries {
  Series bankHeight, vegetationHeight, buildingHeight;
  Series bankDistance, vegetationDistance, buildingDistance;
  Series canopyLength;
};

// The seven quantities of a bank in the order of Shading.dat's columns.
inline constexpr std::array<Series BankObstacleSeries::*, 7> kBankObstaclesInFileOrder = {
    &BankObstacleSeries::bankHeight,         &BankObstacleSeries::vegetationHeight,
    &BankObstacleSeries::buildingHeight,     &BankObstacleSeries::bankDistance,
    &BankObstacleSeries::vegetationDistance, &BankObstacleSeries::buildingDistance,
    &BankObstacleSeries::canopyLength};

// Shading.dat. The first bank (columns 3-9) shades the hours before noon, the second
// bank (columns 10-16) the hours from noon on.
struct ShadingData {
  IntSeries key;
  Series distance;
  BankObstacleSeries firstBank, secondBank;
  Series groundElevation;  // column 17, m above sea level
  Series channelAzimuth;   // column 18, rad clockwise from north
  IntSeries line;
  int32_t rowCount = 0;
};

// Canopy.dat, read by the physical scheme only and only where it exists: the canopy
// density (0 .. 1, the share of the sun's light the vegetation of Shading.dat holds back
// where it stands in the light's way) of each bank's vegetation, along the reach.
struct CanopyData {
  IntSeries key;
  Series distance, firstBankDensity, secondBankDensity;
  IntSeries line;
  int32_t rowCount = 0;
};

struct ShadingPercentData {  // ShadingPercent.dat
  IntSeries key;
  Series distance, shadeFraction, skyViewFactor;
  IntSeries line;
  int32_t rowCount = 0;
};

struct SolarRadiationData {  // SolarRadiation.dat
  IntSeries date, hour;
  Series directRadiation, diffuseRadiation;
  IntSeries line;
  int32_t rowCount = 0;
};

struct TimeData {  // Time.dat
  IntSeries step;
  Series unsteadyStep;
  IntSeries line;
  int32_t rowCount = 0;
};

struct WeatherData {  // Weather.dat; air temperature stored in degrees Celsius
  IntSeries date, hour;
  Series airTemperature, windSpeed, cloudCover, relativeHumidity;
  Series upstreamTemperature, sedimentTemperature;
  IntSeries line;
  int32_t rowCount = 0;
};

struct DemData {  // DEM.txt
  int32_t rowCount = 0;
  int32_t columnCount = 0;
  double cellSize = 0.0;
  double noDataValue = 0.0;
  Matrix grid;  // grid[r][c], r = 0 is the first row of the file
  // What the file held: its six header values read, and the numbers after the header
  // (the grid reads rowCount x columnCount of them, repeating the last where they end).
  bool fileRead = false;
  bool headerComplete = false;
  int64_t valueCount = 0;
};

}  // namespace calvora
