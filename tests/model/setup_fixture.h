// A small reach held in memory for the set-up tests: configuration text, records with
// their header row and end-of-file copy, and a solar position for them.
#pragma once

#include <initializer_list>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "inputs/model_inputs.h"
#include "sun/solar_position.h"

namespace calvora::testing {

struct ConfigValues {
  std::string nodeCount = "20";
  std::string methodology = "1";
  std::string timeSteps = "3";
  std::string shadingMethod = "2";
  std::string roughness = "0.04";
  std::string extinctionPath = "8.0";
  std::string distanceStep = "5";
  std::string unsteadyTimeStep = "60";
};

inline std::string configText(const ConfigValues& v) {
  return "<?xml version=\"1.0\"?>\n<Calvora>\n"
         "  <Inputs folder=\"in\"/>\n  <Outputs folder=\"out\"/>\n"
         "  <Temporal_Domain start=\"20260715\" end=\"20260715\" unused=\"0\" startHour=\"0\""
         " shadingMethod=\"" +
         v.shadingMethod +
         "\" initialTemperature=\"14.0\" shadowOffset=\"0.1\""
         " roughness=\"" +
         v.roughness + "\" extinctionPath=\"" + v.extinctionPath +
         "\"/>\n"
         "  <Shading_inputs latitude=\"47.2\" longitude=\"8.3\" a=\"0\" b=\"0\" timeZone=\"1\""
         " nodes=\"" +
         v.nodeCount + "\" methodology=\"" + v.methodology +
         "\" c=\"0\""
         " timeSteps=\"" +
         v.timeSteps +
         "\" sensibleHeat=\"1\"/>\n"
         "  <Unsteady_inputs distanceStep=\"" +
         v.distanceStep + "\" timeStep=\"" + v.unsteadyTimeStep + "\"/>\n</Calvora>\n";
}

// Header row (key -1, every real -99999), the data rows, then the end-of-file copy.
// Each data row gives the key and then one value per column that columnsOf lists.
template <typename Record, typename ColumnList>
Record reachRecord(ColumnList columnsOf, const std::vector<Series>& rows) {
  Record record;
  const std::vector<Series*> columns = columnsOf(record);
  const auto append = [&](const Series& row) {
    record.key.push_back(static_cast<int32_t>(row[0]));
    std::size_t field = 1;
    for (Series* column : columns) column->push_back(row[field++]);
  };
  Series header(columns.size() + 1, -99999.0);
  header[0] = -1;
  append(header);
  for (const Series& row : rows) append(row);
  append(rows.back());
  record.rowCount = static_cast<int32_t>(rows.size() + 2);
  // As a reader stores them: the header is line 1, data row m line m + 1, the copy its original's.
  for (int32_t row = 0; row + 1 < record.rowCount; ++row) record.line.push_back(row + 1);
  record.line.push_back(record.rowCount - 1);
  return record;
}

template <typename Record>
Record reachRecord(std::initializer_list<Series Record::*> members, const std::vector<Series>& rows) {
  return reachRecord<Record>(
      [members](Record& record) {
        std::vector<Series*> columns;
        for (Series Record::*member : members) columns.push_back(&(record.*member));
        return columns;
      },
      rows);
}

inline GroundwaterData groundwaterRows(const std::vector<Series>& rows) {
  return reachRecord<GroundwaterData>({&GroundwaterData::distance, &GroundwaterData::discharge}, rows);
}

// Rows: key, distance, bottom width, reference depth, reference discharge, bed slope,
// terrain row, terrain column, side slope.
inline MorphologyData morphologyRows(const std::vector<Series>& rows) {
  return reachRecord<MorphologyData>(
      [](MorphologyData& m) {
        return std::vector<Series*>{&m.distance, &m.bottomWidth, &m.referenceDepth, &m.referenceDischarge,
                                    &m.bedSlope, &m.terrainRow, &m.terrainColumn, &m.sideSlope};
      },
      rows);
}

// Rows: key, distance, depth, temperature, hydraulic conductivity, grain size, fraction
// of fines.
inline BedData bedRows(const std::vector<Series>& rows, const std::vector<std::string>& classes) {
  BedData bed = reachRecord<BedData>(
      [](BedData& b) {
        return std::vector<Series*>{&b.distance,  &b.sedimentDepth, &b.groundwaterTemperature,
                                    &b.hydraulicConductivity, &b.grainSize, &b.finesFraction};
      },
      rows);
  bed.sedimentType.push_back("");
  bed.sedimentType.insert(bed.sedimentType.end(), classes.begin(), classes.end());
  bed.sedimentType.push_back(classes.back());
  return bed;
}

// Every shading column of a row holds base + column number; column 17 the ground
// elevation, column 18 the channel direction.
inline ShadingData shadingRows(const std::vector<Series>& keyDistanceBase) {
  std::vector<Series> rows;
  for (const Series& r : keyDistanceBase) {
    Series row = {r[0], r[1]};
    for (int column = 3; column <= 18; ++column) row.push_back(r[2] + column);
    rows.push_back(row);
  }
  return reachRecord<ShadingData>(
      [](ShadingData& s) {
        std::vector<Series*> columns{&s.distance};
        for (BankObstacleSeries* bank : {&s.firstBank, &s.secondBank}) {
          for (Series BankObstacleSeries::*quantity : kBankObstaclesInFileOrder) {
            columns.push_back(&(bank->*quantity));
          }
        }
        columns.push_back(&s.groundElevation);
        columns.push_back(&s.channelAzimuth);
        return columns;
      },
      rows);
}

inline ShadingPercentData shadingPercentRows(const std::vector<Series>& rows) {
  using P = ShadingPercentData;
  return reachRecord<P>({&P::distance, &P::shadeFraction, &P::skyViewFactor}, rows);
}

// Data row 1 carries the node numbers (columns 3, 5, 7); one row per step follows.
inline InflowData inflowRows(const std::vector<Series>& rows) {
  using I = InflowData;
  return reachRecord<I>({&I::inflow1Discharge, &I::inflow1Temperature, &I::inflow2Discharge,
                         &I::inflow2Temperature, &I::inflow3Discharge, &I::inflow3Temperature},
                        rows);
}

// Forcing rows 0 .. rows - 1 of weather, radiation (one row more) and time.
inline void fillForcing(ModelInputs& inputs, int rows, double unsteadyStepSpacing) {
  WeatherData& weather = inputs.weather;
  SolarRadiationData& radiation = inputs.solarRadiation;
  for (int j = 0; j < rows; ++j) {
    weather.date.push_back(20260715);
    weather.hour.push_back(j);
    weather.airTemperature.push_back(15.0 + j);
    weather.windSpeed.push_back(1.0 + 0.1 * j);
    weather.cloudCover.push_back(0.2);
    weather.relativeHumidity.push_back(70.0 - j);
    weather.upstreamTemperature.push_back(12.0 + 0.5 * j);
    weather.sedimentTemperature.push_back(11.0);
    radiation.directRadiation.push_back(100.0 * j);
    radiation.diffuseRadiation.push_back(10.0 * j);
    inputs.time.step.push_back(j);
    inputs.time.unsteadyStep.push_back(unsteadyStepSpacing * j);
    inputs.time.line.push_back(j + 2);  // after Time.dat's header line
  }
  radiation.directRadiation.push_back(radiation.directRadiation.back());
  radiation.diffuseRadiation.push_back(radiation.diffuseRadiation.back());
  weather.rowCount = rows;
  radiation.rowCount = rows + 1;
  inputs.time.rowCount = rows;
}

inline std::unique_ptr<ModelInputs> makeInputs(const ConfigValues& values) {
  return std::unique_ptr<ModelInputs>(
      new ModelInputs{ConfigFile::parseText(configText(values), std::cout), {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}});
}

// A reach of 20 nodes with every file the set-up reads; 4 forcing rows 60 unsteady
// steps apart.
inline std::unique_ptr<ModelInputs> smallReach(const ConfigValues& values = {}) {
  std::unique_ptr<ModelInputs> inputs = makeInputs(values);
  inputs->groundwater = groundwaterRows({{1, 0, 1.0}, {2, 20, 1.2}});
  inputs->morphology = morphologyRows({{1, 0, 2.0, 1.0, 1.0, 0.002, 1, 1, 2.0},
                                       {2, 10, 3.0, 1.2, 1.1, 0.003, 2, 3, 2.5},
                                       {3, 20, 4.0, 1.4, 1.2, 0.004, 3, 5, 3.0}});
  inputs->bed = bedRows({{1, 0, 0.3, 10.0, 5, 2, 0.1}, {2, 12, 0.4, 10.5, 25, 4, 0.2}}, {"sand", "gravel"});
  inputs->shading = shadingRows({{1, 0, 0}, {2, 10, 100}, {3, 20, 200}});
  inputs->shadingPercent = shadingPercentRows({{1, 0, 0.3, 0.7}, {2, 20, 0.5, 0.6}});
  inputs->inflow = inflowRows({{1, 0, 1, 0, 7, 0, 13},
                               {2, 1.0, 12.0, 0.1, 11.0, 0.2, 14.0},
                               {3, 1.1, 12.5, 0.15, 11.5, 0.25, 14.5},
                               {4, 1.2, 13.0, 0.2, 12.0, 0.3, 15.0}});
  fillForcing(*inputs, 4, 60.0);
  return inputs;
}

// The inputs of a run with a solar position of every forcing row.
struct RunInputs {
  explicit RunInputs(std::unique_ptr<ModelInputs> in) : inputs(std::move(in)), sun(*inputs) {
    for (int32_t row = 0; row < inputs->weather.rowCount; ++row) {
      sun.azimuthSeries.push_back(2.0 + 0.1 * row);
      sun.altitudeSeries.push_back(0.1 * row);
      sun.zenithSeries.push_back(row == 0 ? 2.0 : 1.0 / row);
    }
  }
  std::unique_ptr<ModelInputs> inputs;
  SolarPosition sun;
};

}  // namespace calvora::testing
