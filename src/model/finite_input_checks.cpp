#include "model/finite_input_checks.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "base/input_error.h"
#include "base/number_format.h"
#include "base/truncation.h"
#include "inputs/record_layout.h"
#include "model/interpolation.h"

namespace calvora {

namespace {

struct Column {
  const Series* values;
  int32_t number;  // 1-based field of the file's lines
  const char* name;
};

// The file line of stored row j; a record built without line numbers (not by a reader)
// counts its header as line 1.
template <class Record>
int32_t lineOf(const Record& record, std::size_t j) {
  return j < record.line.size() ? record.line[j] : static_cast<int32_t>(j) + 1;
}

std::string place(const char* file, int32_t line, int32_t column, const char* name) {
  return std::string(file) + " line " + std::to_string(line) + ", column " + std::to_string(column) + " (" +
         name + ")";
}

// Stored rows first .. end - 1 of the record.
template <class Record>
void requireFinite(const char* file, const Record& record, std::size_t first, std::size_t end,
                   std::initializer_list<Column> columns) {
  for (std::size_t j = first; j < end; ++j) {
    for (const Column& column : columns) {
      const double value = (*column.values)[j];
      if (!std::isfinite(value)) {
        throw InputError(place(file, lineOf(record, j), column.number, column.name) + ": the value reads as " +
                         numberText(value) +
                         ", not a finite number (numbers beyond about 1.8e308 do not fit a double); "
                         "the heat equation would carry it into every result.");
      }
    }
  }
}

template <class Record>
void requireFiniteDataRows(const char* file, const Record& record, std::initializer_list<Column> columns) {
  const int32_t rows = dataRowCount(record);
  if (rows > 0) requireFinite(file, record, storedRowOfDataRow(1), storedRowOfDataRow(rows) + 1, columns);
}

// Every stored row (the forcing files: their copies hold the values of a line).
template <class Record>
void requireFiniteStoredRows(const char* file, const Record& record, std::initializer_list<Column> columns) {
  requireFinite(file, record, 0, static_cast<std::size_t>(std::max(record.rowCount, 0)), columns);
}

void requirePositiveSedimentDepths(const BedData& bed) {
  for (int32_t row = 1; row <= dataRowCount(bed); ++row) {
    const std::size_t j = storedRowOfDataRow(row);
    const double depth = bed.sedimentDepth[j];
    if (!(depth > 0.0)) {
      throw InputError(place("BedData.dat", lineOf(bed, j), 3, "sediment depth") + ": " + numberText(depth) +
                       " m; the bed conduction divides by the sediment depth, which must be positive.");
    }
  }
}

void requireFiniteSetting(double value, const char* where) {
  if (!std::isfinite(value)) {
    throw InputError(std::string("The configuration value ") + where + " reads as " + numberText(value) +
                     ", not a finite number.");
  }
}

// The GW_Discharge.dat lines a node's discharge is interpolated between: the ends of
// the interpolation's segment (two data rows are required before the run).
std::string dischargeLines(const GroundwaterData& groundwater, double coordinate) {
  const Series distances = dataRows(groundwater.distance, groundwater.rowCount);
  if (distances.size() < 2) return "no data rows";
  const std::size_t row = storedRowOfDataRow(dataRowOfElement(interpolationSegment(distances, coordinate)));
  return "lines " + std::to_string(lineOf(groundwater, row)) + " and " + std::to_string(lineOf(groundwater, row + 1));
}

}  // namespace

void checkFlowAreasAndVolumes(const ModelSetup& setup, const GroundwaterData& groundwater) {
  const ReachDescription& reach = setup.reach;
  for (int32_t node = 0; node < setup.grid.nodeCount; ++node) {
    const auto n = static_cast<std::size_t>(node);
    // The fine grid's discharge, and with it the area and volume, is the same at every
    // step: the first step that divides by them is step 0.
    const double area = reach.geometry.flowArea[n];
    const double volume = reach.flows.volume[n];
    if (area != 0.0 && volume != 0.0 && std::isfinite(area) && std::isfinite(volume)) continue;
    throw InputError("Node " + std::to_string(node) + ", time step 0: flow area " + numberText(area) +
                     " m2 and volume " + numberText(volume) + " m3 from a stream discharge of " +
                     numberText(reach.discharge[n]) + " m3/s (GW_Discharge.dat column 3, " +
                     dischargeLines(groundwater, setup.grid.nodeCoordinates[n]) +
                     "); the heat equation divides by both, which must be finite and nonzero.");
  }
}

void checkFiniteInputs(const ModelInputs& inputs, std::optional<Methodology> methodology) {
  const ConfigFile& config = inputs.config;
  if (!methodology) return;  // a wrong methodology code solves nothing
  const bool explicitScheme = methodology == Methodology::explicitUnsteady;
  const bool physicalScheme = methodology == Methodology::physical;
  requireFiniteSetting(config.latitude(), "Shading_inputs, first value (latitude)");
  requireFiniteSetting(config.longitude(), "Shading_inputs, second value (longitude)");
  requireFiniteSetting(config.initialWaterTemperature(), "Temporal_Domain, sixth value (initial water temperature)");
  requireFiniteSetting(config.shadowOffsetFactor(), "Temporal_Domain, seventh value (shadow offset factor)");
  requireFiniteSetting(config.extinctionPathLength(), "Temporal_Domain, ninth value (extinction path length)");
  if (explicitScheme) {
    requireFiniteSetting(config.explicitMethodRoughness(), "Temporal_Domain, eighth value (roughness)");
  }

  const MorphologyData& morphology = inputs.morphology;
  requireFiniteDataRows("Morphology.dat", morphology,
                        {{&morphology.distance, 2, "distance"},
                        {&morphology.bottomWidth, 4, "bottom width"},
                        {&morphology.referenceDepth, 5, "reference depth"},
                        {&morphology.referenceDischarge, 6, "reference discharge"},
                        {&morphology.bedSlope, 7, "bed slope"},
                        {&morphology.terrainRow, 8, "terrain row"},
                        {&morphology.terrainColumn, 9, "terrain column"},
                        {&morphology.sideSlope, 12, "side slope"}});
  const ShadingData& shading = inputs.shading;
  requireFiniteDataRows("Shading.dat", shading,
                        {{&shading.distance, 2, "distance"},
                        {&shading.firstBank.bankHeight, 3, "first bank: bank height"},
                        {&shading.firstBank.vegetationHeight, 4, "first bank: vegetation height"},
                        {&shading.firstBank.buildingHeight, 5, "first bank: building height"},
                        {&shading.firstBank.bankDistance, 6, "first bank: bank distance"},
                        {&shading.firstBank.vegetationDistance, 7, "first bank: vegetation distance"},
                        {&shading.firstBank.buildingDistance, 8, "first bank: building distance"},
                        {&shading.firstBank.canopyLength, 9, "first bank: canopy length"},
                        {&shading.secondBank.bankHeight, 10, "second bank: bank height"},
                        {&shading.secondBank.vegetationHeight, 11, "second bank: vegetation height"},
                        {&shading.secondBank.buildingHeight, 12, "second bank: building height"},
                        {&shading.secondBank.bankDistance, 13, "second bank: bank distance"},
                        {&shading.secondBank.vegetationDistance, 14, "second bank: vegetation distance"},
                        {&shading.secondBank.buildingDistance, 15, "second bank: building distance"},
                        {&shading.secondBank.canopyLength, 16, "second bank: canopy length"},
                        {&shading.groundElevation, 17, "ground elevation"},
                        {&shading.channelAzimuth, 18, "channel azimuth"}});
  const ShadingPercentData& shadingPercent = inputs.shadingPercent;
  requireFiniteDataRows("ShadingPercent.dat", shadingPercent,
                        {{&shadingPercent.distance, 2, "distance"},
                        {&shadingPercent.shadeFraction, 3, "shade fraction"},
                        {&shadingPercent.skyViewFactor, 4, "sky view factor"}});
  const GroundwaterData& groundwater = inputs.groundwater;
  requireFiniteDataRows("GW_Discharge.dat", groundwater,
                        {{&groundwater.distance, 2, "distance"},
                         {&groundwater.discharge, 3, "stream discharge"}});
  const BedData& bed = inputs.bed;
  requireFiniteDataRows("BedData.dat", bed,
                        {{&bed.distance, 2, "distance"},
                        {&bed.sedimentDepth, 3, "sediment depth"},
                        {&bed.groundwaterTemperature, 4, "groundwater temperature"},
                        {&bed.hydraulicConductivity, 6, "bed conductivity"},
                        {&bed.grainSize, 7, "grain size"},
                        {&bed.finesFraction, 8, "fraction of fines"}});
  requirePositiveSedimentDepths(bed);

  const WeatherData& weather = inputs.weather;
  requireFiniteStoredRows("Weather.dat", weather,
                {{&weather.airTemperature, 3, "air temperature"},
                {&weather.windSpeed, 4, "wind speed"},
                {&weather.cloudCover, 5, "cloud cover"},
                {&weather.relativeHumidity, 6, "relative humidity"},
                {&weather.upstreamTemperature, 7, "upstream water temperature"},
                {&weather.sedimentTemperature, 8, "bed temperature"}});
  const SolarRadiationData& radiation = inputs.solarRadiation;
  requireFiniteStoredRows("SolarRadiation.dat", radiation,
                {{&radiation.directRadiation, 3, "direct radiation"},
                 {&radiation.diffuseRadiation, 4, "diffuse radiation"}});
  if (physicalScheme) {  // it reads the radiation as written
    const SolarRadiationData& asWritten = inputs.forcingAsWritten.solarRadiation;
    requireFiniteStoredRows("SolarRadiation.dat", asWritten,
                            {{&asWritten.directRadiation, 3, "direct radiation"},
                             {&asWritten.diffuseRadiation, 4, "diffuse radiation"}});
  }
  if (explicitScheme || physicalScheme) {  // the schemes that read the inflows, the physical one every row
    const InflowData& inflow = physicalScheme ? inputs.forcingAsWritten.inflow : inputs.inflow;
    requireFiniteDataRows("Inflow.dat", inflow,
                          {{&inflow.inflow1Discharge, 2, "Q1"},
                          {&inflow.inflow1Temperature, 3, "T1"},
                          {&inflow.inflow2Discharge, 4, "Q2"},
                          {&inflow.inflow2Temperature, 5, "T2"},
                          {&inflow.inflow3Discharge, 6, "Q3"},
                          {&inflow.inflow3Temperature, 7, "T3"}});
  }
}

}  // namespace calvora
