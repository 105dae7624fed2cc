#include "model/value_range_checks.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "base/input_error.h"
#include "base/number_format.h"
#include "inputs/record_layout.h"
#include "model/grids.h"
#include "model/interpolation.h"
#include "model/reach_setup.h"
#include "model/sediment.h"

namespace calvora {

namespace {

constexpr double kLowestWaterTemperature = -5.0;  // degrees C, supercooled at most
constexpr double kHighestWaterTemperature = 100.0;
constexpr double kAbsoluteZeroFahrenheit = -459.67;

struct Range {
  double lowest;
  double highest;
};

constexpr Range kWaterTemperature{kLowestWaterTemperature, kHighestWaterTemperature};
constexpr Range kFraction{0.0, 1.0};

bool inside(double value, Range range) { return value >= range.lowest && value <= range.highest; }

std::string rangeText(Range range, const char* unit) {
  return numberText(range.lowest) + " to " + numberText(range.highest) + unit;
}

// The file line of a stored row, named only when a value on it is refused.
struct FileLine {
  const IntSeries& lines;
  std::size_t row;
};

// "<file> line <n>, column <c> (<what>): <value> lies outside <range>."
[[noreturn]] void refuseLineValue(const char* file, const FileLine& line, int column, const char* what,
                                  double value, const std::string& range) {
  throw InputError(std::string(file) + " " + fileLineText(line.lines, line.row) + ", column " +
                   std::to_string(column) +
                   " (" + what + "): the value " + numberText(value) + " lies outside " + range +
                   "; correct the file.");
}

void requireLineValue(const char* file, const FileLine& line, int column, const char* what, double value, Range range,
                      const char* unit) {
  if (!inside(value, range)) refuseLineValue(file, line, column, what, value, rangeText(range, unit));
}

void requireNotNegative(const char* file, const FileLine& line, int column, const char* what, double value,
                        const char* unit) {
  if (!(value >= 0.0)) refuseLineValue(file, line, column, what, value, std::string("the values from 0") + unit + " up");
}

void requireConfigValue(const char* what, const char* where, double value, Range range, const char* unit,
                        const char* convention) {
  if (inside(value, range)) return;
  throw InputError(std::string("The ") + what + " (" + where + ") is " + numberText(value) +
                   "; it must lie between " + numberText(range.lowest) + " and " + numberText(range.highest) + unit +
                   convention + ".");
}

// The stored rows that the linear interpolation of a column made by dataRows at
// positions first .. last reads: the end points of the segments those positions fall on.
struct DataRowSpan {
  std::size_t first, last;
};

DataRowSpan dataRowsRead(const Series& distances, double first, double last) {
  return {storedRowOfDataRow(dataRowOfElement(interpolationSegment(distances, first))),
          storedRowOfDataRow(dataRowOfElement(interpolationSegment(distances, last) + 1))};
}

}  // namespace

void checkSiteRanges(const ConfigFile& config) {
  requireConfigValue("latitude", "first value of Shading_inputs", config.latitude(), {-90.0, 90.0}, " degrees",
                     ", north positive");
  requireConfigValue("longitude", "second value of Shading_inputs", config.longitude(), {-180.0, 360.0},
                     " degrees", ", east positive");
  requireConfigValue("time zone", "fifth value of Shading_inputs", config.timeZone(), {-12.0, 14.0}, " hours",
                     " (hours east of UTC of the clock of the input files)");
}

void checkInitialTemperatureRange(const ConfigFile& config) {
  requireConfigValue("initial water temperature", "sixth value of Temporal_Domain",
                     config.initialWaterTemperature(), kWaterTemperature, " degrees C", "");
}

void checkForcingRanges(const WeatherData& weather, const SolarRadiationData& radiation, int32_t rowsUsed) {
  const auto weatherRows = std::min<std::size_t>(static_cast<std::size_t>(std::max(rowsUsed, 0)),
                                                 static_cast<std::size_t>(std::max(weather.rowCount, 0)));
  for (std::size_t k = 0; k < weatherRows; ++k) {
    const FileLine line{weather.line, k};
    const char* file = "Weather.dat";
    // Stored in degrees C; the file and its limit are in degrees F.
    const double fahrenheit = weather.airTemperature[k] * 9.0 / 5.0 + 32.0;
    if (!(fahrenheit >= kAbsoluteZeroFahrenheit)) {
      refuseLineValue(file, line, 3, "air temperature, degrees F", fahrenheit,
                      "the temperatures above absolute zero, -459.67 degrees F");
    }
    requireNotNegative(file, line, 4, "wind speed", weather.windSpeed[k], " m/s");
    requireLineValue(file, line, 5, "cloud cover", weather.cloudCover[k], kFraction, " (a fraction of the sky)");
    requireLineValue(file, line, 6, "relative humidity", weather.relativeHumidity[k], {0.0, 100.0}, " %");
    requireLineValue(file, line, 7, "upstream water temperature", weather.upstreamTemperature[k], kWaterTemperature,
                     " degrees C");
  }
  const auto radiationRows = std::min<std::size_t>(static_cast<std::size_t>(std::max(rowsUsed, 0)),
                                                   static_cast<std::size_t>(std::max(radiation.rowCount, 0)));
  for (std::size_t k = 0; k < radiationRows; ++k) {
    const FileLine line{radiation.line, k};
    requireNotNegative("SolarRadiation.dat", line, 3, "direct radiation", radiation.directRadiation[k], " W/m2");
    requireNotNegative("SolarRadiation.dat", line, 4, "diffuse radiation", radiation.diffuseRadiation[k], " W/m2");
  }
}

void checkTributaryTemperatureRanges(const InflowData& inflow, int32_t stepRowsUsed) {
  const int32_t steps = std::min(stepRowsUsed, inflowStepRowCount(inflow));
  for (int32_t step = 0; step < steps; ++step) {
    const std::size_t k = storedRowOfDataRow(inflowDataRowOfStep(step));
    requireLineValue("Inflow.dat", FileLine{inflow.line, k}, 5, "temperature of inflow 2", inflow.inflow2Temperature[k],
                     kWaterTemperature, " degrees C");
    requireLineValue("Inflow.dat", FileLine{inflow.line, k}, 7, "temperature of inflow 3", inflow.inflow3Temperature[k],
                     kWaterTemperature, " degrees C");
  }
}

void checkGroundwaterTemperatureRange(const BedData& bed) {
  constexpr int32_t row = kFixedGroundwaterTemperatureDataRow;
  if (dataRowCount(bed) < row) return;  // refused with the reach files
  const std::size_t k = storedRowOfDataRow(row);
  requireLineValue("BedData.dat", FileLine{bed.line, k}, 4, "groundwater temperature",
                   bed.groundwaterTemperature[k], kWaterTemperature, " degrees C");
}

void checkGroundwaterTemperatureRangeAlong(const BedData& bed, double first, double last) {
  const Series distances = dataRows(bed.distance, bed.rowCount);
  if (distances.size() < 2 || !(first <= last)) return;  // refused with the reach files
  const DataRowSpan span = dataRowsRead(distances, first, last);
  for (std::size_t k = span.first; k <= span.last; ++k) {
    requireLineValue("BedData.dat", FileLine{bed.line, k}, 4, "groundwater temperature",
                     bed.groundwaterTemperature[k], kWaterTemperature, " degrees C");
  }
}

void checkShadingPercentRanges(const ShadingPercentData& percent, double first, double last) {
  const Series distances = dataRows(percent.distance, percent.rowCount);
  if (distances.size() < 2 || !(first <= last)) return;  // refused with the reach files
  const DataRowSpan span = dataRowsRead(distances, first, last);
  for (std::size_t k = span.first; k <= span.last; ++k) {
    requireLineValue("ShadingPercent.dat", FileLine{percent.line, k}, 3, "shade fraction",
                     percent.shadeFraction[k], kFraction, "");
    requireLineValue("ShadingPercent.dat", FileLine{percent.line, k}, 4, "sky view factor",
                     percent.skyViewFactor[k], kFraction, "");
  }
}

int32_t forcingRowsUsed(std::optional<Methodology> methodology, int32_t timeStepCount, int32_t forcingRowCount) {
  if (methodology == Methodology::explicitUnsteady) return forcingRowCount;
  return std::min(timeStepCount, forcingRowCount);
}

void checkValueRanges(const ModelInputs& inputs, const RunSettings& settings) {
  const ConfigFile& config = inputs.config;
  const std::optional<Methodology> methodology = settings.methodology;
  const bool explicitScheme = methodology == Methodology::explicitUnsteady;
  const bool physical = methodology == Methodology::physical;
  checkSiteRanges(config);
  if (!explicitScheme) checkInitialTemperatureRange(config);  // the explicit scheme starts at the upstream one
  const int32_t forcingRows = forcingRowCount(inputs.solarRadiation);
  const int32_t rowsUsed = forcingRowsUsed(methodology, config.timeStepCount(), forcingRows);
  // The physical scheme reads the radiation and the inflows as written.
  checkForcingRanges(inputs.weather, physical ? inputs.forcingAsWritten.solarRadiation : inputs.solarRadiation,
                     rowsUsed);
  if (explicitScheme) checkTributaryTemperatureRanges(inputs.inflow, rowsUsed);
  if (physical) checkTributaryTemperatureRanges(inputs.forcingAsWritten.inflow, rowsUsed);
  // Schemes 1 to 3 place nodes 1 .. N; the physical scheme places them at 0 .. N - 1 m.
  const int32_t nodeCount = fineNodeCount(config);
  const double firstNode = physical ? 0.0 : fineNodeCoordinate(0);
  const double lastNode = physical ? nodeCount - 1.0 : fineNodeCoordinate(nodeCount - 1);
  if (physical) {
    checkGroundwaterTemperatureRangeAlong(inputs.bed, firstNode, lastNode);
  } else {
    checkGroundwaterTemperatureRange(inputs.bed);
  }
  if (settings.shadingMethod != ShadingMethod::heightsAndSkyView) {
    checkShadingPercentRanges(inputs.shadingPercent, firstNode, lastNode);
  }
}

}  // namespace calvora
