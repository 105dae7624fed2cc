#include "model/finite_input_checks.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "app/number_format.h"
#include "model/data_rows.h"
#include "model/input_error.h"
#include "model/truncation.h"

namespace calvora {

namespace {

template <class Record>
struct Column {
  Series Record::*values;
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

// Rows first .. last of the record (inclusive).
template <class Record>
void requireFinite(const char* file, const Record& record, int32_t first, int32_t last,
                   std::initializer_list<Column<Record>> columns) {
  for (int32_t row = first; row <= last; ++row) {
    const auto j = static_cast<std::size_t>(row);
    for (const Column<Record>& column : columns) {
      const double value = (record.*column.values)[j];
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
void requireFiniteDataRows(const char* file, const Record& record, std::initializer_list<Column<Record>> columns) {
  requireFinite(file, record, 1, dataRowCount(record.rowCount), columns);
}

void requirePositiveSedimentDepths(const BedData& bed) {
  for (int32_t row = 1; row <= dataRowCount(bed.rowCount); ++row) {
    const auto j = static_cast<std::size_t>(row);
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

// The GW_Discharge.dat lines a node's discharge is interpolated between.
std::string dischargeLines(const GroundwaterData& groundwater, double coordinate) {
  const int32_t rows = dataRowCount(groundwater.rowCount);
  int32_t row = 1;
  while (row < rows && groundwater.distance[static_cast<std::size_t>(row + 1)] <= coordinate) ++row;
  const int32_t next = row < rows ? row + 1 : row;
  if (rows < 1) return "no data rows";
  const int32_t first = lineOf(groundwater, static_cast<std::size_t>(row));
  const int32_t second = lineOf(groundwater, static_cast<std::size_t>(next));
  return first == second ? "line " + std::to_string(first)
                         : "lines " + std::to_string(first) + " and " + std::to_string(second);
}

}  // namespace

void checkFlowAreasAndVolumes(const ModelState& state, const SetupWorkspace& setup) {
  for (int32_t node = 0; node < state.nodeCount; ++node) {
    const auto n = static_cast<std::size_t>(node);
    for (int32_t step = 0; step < state.timeStepCount; ++step) {
      const auto t = static_cast<std::size_t>(step);
      const double area = state.flowArea[n];
      const double volume = setup.nodeVolume[n];
      if (area != 0.0 && volume != 0.0 && std::isfinite(area) && std::isfinite(volume)) continue;
      throw InputError("Node " + std::to_string(node) + ", time step " + std::to_string(step) + ": flow area " +
                       numberText(area) + " m2 and volume " + numberText(volume) + " m3 from a stream discharge of " +
                       numberText(setup.nodeDischarge[n]) + " m3/s (GW_Discharge.dat column 3, " +
                       dischargeLines(state.inputs.groundwater, setup.nodeCoordinates[n]) +
                       "); the heat equation divides by both, which must be finite and nonzero.");
    }
  }
}

void checkFiniteInputs(const ModelInputs& inputs, std::optional<Methodology> methodology) {
  const ConfigFile& config = inputs.config;
  if (!isLegacyScheme(methodology)) return;  // runs that solve none of the three schemes
  const bool explicitScheme = methodology == Methodology::explicitUnsteady;
  requireFiniteSetting(config.latitude(), "Shading_inputs, first value (latitude)");
  requireFiniteSetting(config.longitude(), "Shading_inputs, second value (longitude)");
  requireFiniteSetting(config.initialWaterTemperature(), "Temporal_Domain, sixth value (initial water temperature)");
  requireFiniteSetting(config.shadowOffsetFactor(), "Temporal_Domain, seventh value (shadow offset factor)");
  requireFiniteSetting(config.extinctionPathLength(), "Temporal_Domain, ninth value (extinction path length)");
  if (explicitScheme) {
    requireFiniteSetting(config.explicitMethodRoughness(), "Temporal_Domain, eighth value (roughness)");
  }

  using M = MorphologyData;
  requireFiniteDataRows<M>("Morphology.dat", inputs.morphology,
                           {{&M::distance, 2, "distance"},
                            {&M::bottomWidth, 4, "bottom width"},
                            {&M::referenceDepth, 5, "reference depth"},
                            {&M::referenceDischarge, 6, "reference discharge"},
                            {&M::bedSlope, 7, "bed slope"},
                            {&M::demRow, 8, "terrain row"},
                            {&M::demColumn, 9, "terrain column"},
                            {&M::sideSlope, 12, "side slope"}});
  using S = ShadingData;
  requireFiniteDataRows<S>("Shading.dat", inputs.shading,
                           {{&S::distance, 2, "distance"},
                            {&S::column3, 3, "first bank: bank height"},
                            {&S::column4, 4, "first bank: vegetation height"},
                            {&S::column5, 5, "first bank: building height"},
                            {&S::column6, 6, "first bank: bank distance"},
                            {&S::column7, 7, "first bank: vegetation distance"},
                            {&S::column8, 8, "first bank: building distance"},
                            {&S::column9, 9, "first bank: canopy length"},
                            {&S::column10, 10, "second bank: bank height"},
                            {&S::column11, 11, "second bank: vegetation height"},
                            {&S::column12, 12, "second bank: building height"},
                            {&S::column13, 13, "second bank: bank distance"},
                            {&S::column14, 14, "second bank: vegetation distance"},
                            {&S::column15, 15, "second bank: building distance"},
                            {&S::column16, 16, "second bank: canopy length"},
                            {&S::column17, 17, "ground elevation"},
                            {&S::column18, 18, "channel azimuth"}});
  using P = ShadingPercentData;
  requireFiniteDataRows<P>("ShadingPercent.dat", inputs.shadingPercent,
                           {{&P::distance, 2, "distance"},
                            {&P::shadeFraction, 3, "shade fraction"},
                            {&P::skyViewFactor, 4, "sky view factor"}});
  using G = GroundwaterData;
  requireFiniteDataRows<G>("GW_Discharge.dat", inputs.groundwater,
                           {{&G::distance, 2, "distance"}, {&G::discharge, 3, "stream discharge"}});
  using B = BedData;
  requireFiniteDataRows<B>("BedData.dat", inputs.bed,
                           {{&B::distance, 2, "distance"},
                            {&B::sedimentDepth, 3, "sediment depth"},
                            {&B::groundwaterTemperature, 4, "groundwater temperature"},
                            {&B::column6, 6, "bed conductivity"},
                            {&B::column7, 7, "grain size"},
                            {&B::column8, 8, "fraction of fines"}});
  requirePositiveSedimentDepths(inputs.bed);

  using W = WeatherData;
  requireFinite<W>("Weather.dat", inputs.weather, 0, inputs.weather.rowCount - 1,
                   {{&W::airTemperature, 3, "air temperature"},
                    {&W::windSpeed, 4, "wind speed"},
                    {&W::cloudCover, 5, "cloud cover"},
                    {&W::relativeHumidity, 6, "relative humidity"},
                    {&W::upstreamTemperature, 7, "upstream water temperature"},
                    {&W::sedimentTemperature, 8, "bed temperature"}});
  using R = SolarRadiationData;
  requireFinite<R>("SolarRadiation.dat", inputs.solarRadiation, 0, inputs.solarRadiation.rowCount - 1,
                   {{&R::directRadiation, 3, "direct radiation"}, {&R::diffuseRadiation, 4, "diffuse radiation"}});
  if (explicitScheme) {  // the legacy scheme that reads the inflows
    using I = InflowData;
    requireFiniteDataRows<I>("Inflow.dat", inputs.inflow,
                             {{&I::inflow1Discharge, 2, "Q1"},
                              {&I::inflow1Temperature, 3, "T1"},
                              {&I::inflow2Discharge, 4, "Q2"},
                              {&I::inflow2Temperature, 5, "T2"},
                              {&I::inflow3Discharge, 6, "Q3"},
                              {&I::inflow3Temperature, 7, "T3"}});
  }
}

}  // namespace calvora
