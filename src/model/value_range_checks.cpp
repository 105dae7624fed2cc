/*
 * Refuses a run whose input values lie outside their permitted ranges, looking just at the rows
 * and nodes the chosen methodology uses. checkValueRanges works out how many forcing rows and
 * which node positions are in use, then hands them to the separate checks. Those find the stored
 * rows concerned, compare them with the ranges in the file tables and throw InputError at the
 * first bad value, so one run reports one problem. For data along the reach, storedRowsRead
 * repeats the segment choice of the interpolation, and the two must stay in step.
 */
#include "model/value_range_checks.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "base/input_error.h"
#include "base/number_format.h"
#include "inputs/input_files.h"
#include "inputs/record_layout.h"
#include "markup/config_attributes.h"
#include "model/forcing_clock_checks.h"
#include "model/grids.h"
#include "model/interpolation.h"
#include "model/reach_setup.h"
#include "model/sediment.h"

namespace calvora {

namespace {


template <class Record>
bool reads(const PlacedColumn<Record>& placed, std::optional<Methodology> methodology) {
  // Without a methodology the answer is false, so checks that depend on a column's readers are
  // skipped.
  return methodology && placed.column.readers.includes(static_cast<int>(*methodology));
}

// "<file> line <n>, column <c> (<name>): <value> lies outside <range>."
[[noreturn]] void refuseLineValue(std::string_view file, const IntSeries& lines, std::size_t row, int32_t column,
                                  const std::string& what, double value, const std::string& range) {
  throw InputError(std::string(file) + " " + fileLineText(lines, row) + ", column " + std::to_string(column) + " (" +
                   what + "): the value " + numberText(value) + " lies outside " + range + "; correct the file.");
}

// The value of stored row `row` of the table's column that stores into `values`, in
// the column's range.
template <class Record>
void requireInRange(const InputFile<Record>& file, const Record& record, Series Record::*values, std::size_t row) {
  // The range, name and position come from the file's table, so a changed range there changes this
  // check and its message together. The row is an index into the record as stored; callers
  // starting from data rows must convert first.
  const PlacedColumn<Record> placed = columnOf(file, values);
  const InputColumn<Record>& column = placed.column;
  const double value = (record.*values)[row];
  if (column.range.contains(value)) return;
  refuseLineValue(file.fileName, record.line, row, placed.position, std::string(column.name), value,
                  rangeInMessages(column.unit, column.range, column.rangeWords));
}

// The configuration value of a setting in the range of its attribute.
void requireConfigValue(Setting setting, double value) {
  const ConfigAttribute& attribute = placeOf(setting).attribute;
  if (attribute.range.contains(value)) return;
  // The unit brings its own leading space, so a setting without a unit leaves no gap before the
  // note.
  std::string unit;
  if (!attribute.unit.empty()) {
    unit = " ";
    unit += unitInMessages(attribute.unit);
  }
  throw InputError("The " + std::string(attribute.meaning) + " (" + positionWords(setting) + ") is " +
                   numberText(value) + "; it must lie between " + numberText(attribute.range.lowest) + " and " +
                   numberText(attribute.range.highest) + unit + std::string(attribute.note) + ".");
}

// The stored rows that the linear interpolation (interpolationSegment's rule) reads at
// the whole-metre positions first, first + 1, .. last: the two ends of every segment
// some position falls on. distances increase strictly and hold at least two rows.
std::vector<std::size_t> storedRowsRead(const Series& distances, double first, double last) {
  // The subtraction is unsigned and would wrap round with fewer than two distances, which is why
  // the callers return early in that case.
  const std::size_t lastSegment = distances.size() - 2;
  std::vector<std::size_t> rows;
  for (std::size_t i = 0; i <= lastSegment; ++i) {
    // Segment i takes the positions above distances[i] (all below for i = 0) up to
    // distances[i + 1] (below it for the one before the last segment, all above for the last).
    const double lowest = i == 0 ? first : std::max(first, std::floor(distances[i]) + 1.0);
    // The last segment owns its lower end, hence ceil instead of floor plus one. With distances 0,
    // 10, 20, 30, position 10 belongs to segment 0, but position 20 belongs to the last segment,
    // not the middle one.
    const double start = i == lastSegment && i > 0 ? std::max(first, std::ceil(distances[lastSegment])) : lowest;
    bool used = start <= last;
    if (used && i < lastSegment) {
      const double upper = distances[i + 1];
      // Drops segments that hold no whole metre: between 10.2 and 10.8 the start is 11, above the
      // upper end. For distances 0, 10, 20, 30 and positions 1 to 12, segments 0 and 1 are used
      // and the last, starting at 20, is not, so the row at 30 is never checked.
      used = i + 1 == lastSegment ? start < upper : start <= upper;
    }
    if (!used) continue;
    for (const std::size_t k : {i, i + 1}) {
      const std::size_t row = storedRowOfDataRow(dataRowOfElement(k));
      // Neighbouring segments share a row. Rows arrive in ascending order, so comparing with the
      // last one added is enough to keep each row once.
      if (rows.empty() || rows.back() < row) rows.push_back(row);
    }
  }
  return rows;
}

}  // namespace

void checkSiteRanges(const ConfigFile& config) {
  requireConfigValue(Setting::latitude, config.latitude());
  requireConfigValue(Setting::longitude, config.longitude());
  requireConfigValue(Setting::timeZone, config.timeZone());
}

void checkInitialTemperatureRange(const ConfigFile& config) {
  requireConfigValue(Setting::initialWaterTemperature, config.initialWaterTemperature());
}

void checkForcingRanges(const WeatherData& weather, const SolarRadiationData& radiation, int32_t rowsUsed) {
  // Negative counts become 0 before the cast, which would otherwise turn them into huge unsigned
  // numbers. The smaller count wins: 48 rows used with 24 stored checks 24.
  const auto weatherRows = std::min<std::size_t>(static_cast<std::size_t>(std::max(rowsUsed, 0)),
                                                 static_cast<std::size_t>(std::max(weather.rowCount, 0)));
  const InputFile<WeatherData>& weatherColumns = weatherFile();
  for (std::size_t k = 0; k < weatherRows; ++k) {
    // Stored in degrees C; the file and its range are in degrees F.
    const PlacedColumn<WeatherData> air = columnOf(weatherColumns, &WeatherData::airTemperature);
    // Converting back lets both the comparison and the message use the file's unit: a stored 20
    // becomes 68.
    const double fahrenheit = weather.airTemperature[k] * 9.0 / 5.0 + 32.0;
    if (!air.column.range.contains(fahrenheit)) {
      refuseLineValue(weatherColumns.fileName, weather.line, k, air.position,
                      std::string(air.column.name) + ", " + unitInMessages(air.column.unit), fahrenheit,
                      rangeInMessages(air.column.unit, air.column.range, air.column.rangeWords));
    }
    // These four are compared as stored, with no conversion.
    for (Series WeatherData::*values : {&WeatherData::windSpeed, &WeatherData::cloudCover,
                                        &WeatherData::relativeHumidity, &WeatherData::upstreamTemperature}) {
      requireInRange(weatherColumns, weather, values, k);
    }
  }
  const auto radiationRows = std::min<std::size_t>(static_cast<std::size_t>(std::max(rowsUsed, 0)),
                                                   static_cast<std::size_t>(std::max(radiation.rowCount, 0)));
  for (std::size_t k = 0; k < radiationRows; ++k) {
    requireInRange(solarRadiationFile(), radiation, &SolarRadiationData::directRadiation, k);
    requireInRange(solarRadiationFile(), radiation, &SolarRadiationData::diffuseRadiation, k);
  }
}

void checkTributaryTemperatureRanges(const InflowData& inflow, int32_t stepRowsUsed) {
  // A zero or negative count simply leaves the loop without a pass.
  const int32_t steps = std::min(stepRowsUsed, inflowStepRowCount(inflow));
  for (int32_t step = 0; step < steps; ++step) {
    const std::size_t k = storedRowOfDataRow(inflowDataRowOfStep(step));
    requireInRange(inflowFile(), inflow, &InflowData::inflow2Temperature, k);
    requireInRange(inflowFile(), inflow, &InflowData::inflow3Temperature, k);
  }
}

void checkGroundwaterTemperatureRange(const BedData& bed) {
  // The same constant that bedSedimentAtNodes reads, so the row checked here is the row the run
  // takes.
  constexpr int32_t row = kFixedGroundwaterTemperatureDataRow;
  if (dataRowCount(bed) < row) return;  // refused with the reach files
  requireInRange(bedFile(), bed, &BedData::groundwaterTemperature, storedRowOfDataRow(row));
}

void checkGroundwaterTemperatureRangeAlong(const BedData& bed, double first, double last) {
  const Series distances = dataRows(bed.distance, bed.rowCount);
  // The negated comparison also catches NaN, as well as a reach whose last position lies before
  // its first.
  if (distances.size() < 2 || !(first <= last)) return;  // refused with the reach files
  for (const std::size_t k : storedRowsRead(distances, first, last)) {
    requireInRange(bedFile(), bed, &BedData::groundwaterTemperature, k);
  }
}

void checkShadingPercentRanges(const ShadingPercentData& percent, double first, double last) {
  const Series distances = dataRows(percent.distance, percent.rowCount);
  if (distances.size() < 2 || !(first <= last)) return;  // refused with the reach files
  // Rows outside the reach are left alone, so a bad value there does not stop the run.
  for (const std::size_t k : storedRowsRead(distances, first, last)) {
    requireInRange(shadingPercentFile(), percent, &ShadingPercentData::shadeFraction, k);
    requireInRange(shadingPercentFile(), percent, &ShadingPercentData::skyViewFactor, k);
  }
}

void checkSedimentDepths(const BedData& bed, double first, double last) {
  const Series distances = dataRows(bed.distance, bed.rowCount);
  if (distances.size() < 2 || !(first <= last)) return;  // refused with the reach files
  const InputFile<BedData>& file = bedFile();
  const PlacedColumn<BedData> placed = columnOf(file, &BedData::sedimentDepth);
  for (const std::size_t k : storedRowsRead(distances, first, last)) {
    const double depth = bed.sedimentDepth[k];
    // Written as a test for positive, so zero, negative and NaN depths all fall through to the
    // error.
    if (depth > 0.0) continue;
    throw InputError(std::string(file.fileName) + " " + fileLineText(bed.line, k) + ", column " +
                     std::to_string(placed.position) + " (sediment depth): " + numberText(depth) +
                     " m; the bed conduction divides by the sediment depth, which must be positive.");
  }
  // Between two positive depths every node's depth is positive; beyond the first and
  // the last distance the end segment is extended and may reach zero.
  const Series depths = dataRows(bed.sedimentDepth, bed.rowCount);
  // The two outermost nodes are enough, because an extended segment is a straight line: positive
  // at its row and at the outermost node means positive between them. Depths of 2 m at 0 m and 1 m
  // at 10 m, extended to a node at 25 m, give 2 - 2.5 = -0.5 m and are refused although both rows
  // are positive.
  for (const double node : {first, last}) {
    const std::size_t segment = interpolationSegment(distances, node);
    const double depth = interpolateLinear(distances, depths, node);
    if (depth > 0.0) continue;
    // The error names both rows of the segment, since it is their slope that takes the depth to
    // zero or below.
    const std::size_t a = storedRowOfDataRow(dataRowOfElement(segment));
    const std::size_t b = storedRowOfDataRow(dataRowOfElement(segment + 1));
    throw InputError(std::string(file.fileName) + " " + twoLinesText(bed.line, a, b) + ", column " + std::to_string(placed.position) +
                     " (sediment depth): the depths " + numberText(bed.sedimentDepth[a]) + " m at distance " +
                     numberText(bed.distance[a]) + " m and " + numberText(bed.sedimentDepth[b]) +
                     " m at distance " + numberText(bed.distance[b]) + " m, extended to the node at " +
                     numberText(node) + " m, give " + numberText(depth) +
                     " m; the bed conduction divides by the sediment depth, which must be positive at every "
                     "node (add a line for the end of the reach).");
  }
}

int32_t forcingRowsUsed(std::optional<Methodology> methodology, int32_t timeStepCount, int32_t forcingRowCount) {
  // With 10 time steps and 48 forcing rows the explicit scheme gets 48, the others 10.
  if (methodology == Methodology::explicitUnsteady) return forcingRowCount;
  return std::min(timeStepCount, forcingRowCount);
}

void checkValueRanges(const ModelInputs& inputs, const RunSettings& settings) {
  const ConfigFile& config = inputs.config;
  const std::optional<Methodology> methodology = settings.methodology;
  const bool explicitScheme = methodology == Methodology::explicitUnsteady;
  const bool physical = methodology == Methodology::physical;
  // Site values are checked first and for every methodology, even an absent one.
  checkSiteRanges(config);
  if (!explicitScheme) checkInitialTemperatureRange(config);  // the explicit scheme starts at the upstream one
  const int32_t forcingRows = forcingRowCount(inputs.solarRadiation);
  const int32_t rowsUsed = forcingRowsUsed(methodology, config.timeStepCount(), forcingRows);
  checkForcingClock(inputs.weather, physical ? inputs.forcingAsWritten.solarRadiation : inputs.solarRadiation,
                    rowsUsed);
  // The physical scheme reads the radiation and the inflows as written.
  checkForcingRanges(inputs.weather, physical ? inputs.forcingAsWritten.solarRadiation : inputs.solarRadiation,
                     rowsUsed);
  // The readers of inflow2Temperature decide for both tributaries.
  if (reads(columnOf(inflowFile(), &InflowData::inflow2Temperature), methodology)) {
    checkTributaryTemperatureRanges(physical ? inputs.forcingAsWritten.inflow : inputs.inflow, rowsUsed);
  }
  // Schemes 1 to 3 place nodes 1 .. N; the physical scheme places them at 0 .. N - 1 m.
  const int32_t nodeCount = fineNodeCount(config);
  // With 1000 nodes the physical scheme spans 0 to 999 and the others 1 to 1000, so the same file
  // can have different rows checked.
  const double firstNode = physical ? 0.0 : fineNodeCoordinate(0);
  const double lastNode = physical ? nodeCount - 1.0 : fineNodeCoordinate(nodeCount - 1);
  if (physical) {
    checkGroundwaterTemperatureRangeAlong(inputs.bed, firstNode, lastNode);
  } else {
    // A single row is enough here, because these schemes give its temperature to all nodes instead
    // of interpolating.
    checkGroundwaterTemperatureRange(inputs.bed);
  }
  if (reads(columnOf(bedFile(), &BedData::sedimentDepth), methodology)) {
    checkSedimentDepths(inputs.bed, firstNode, lastNode);
  }
  // Any shading method other than heightsAndSkyView, ShadingMethod::unknown included, has the
  // fixed shading checked.
  if (settings.shadingMethod != ShadingMethod::heightsAndSkyView) {
    checkShadingPercentRanges(inputs.shadingPercent, firstNode, lastNode);
  }
}

}  // namespace calvora
