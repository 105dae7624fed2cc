// The layouts of the nine comma-separated input files and their readers.
#include "inputs/readers.h"

#include <functional>
#include <initializer_list>
#include <limits>
#include <utility>

#include "base/result_file.h"
#include "inputs/delimited_file.h"

namespace calvora {

namespace {

constexpr int32_t kInitialKey = -1;
constexpr double kInitialReal = -99999.0;

template <class Record>
FieldLayout<Record> integerField(IntSeries Record::*column, int32_t initial) {
  FieldLayout<Record> field;
  field.kind = FieldKind::integer;
  field.integerColumn = column;
  field.initialInteger = initial;
  return field;
}

template <class Record>
FieldLayout<Record> realField(std::function<Series&(Record&)> column, double initial,
                              double (*adjust)(double, const Series&) = nullptr) {
  FieldLayout<Record> field;
  field.kind = FieldKind::real;
  field.realColumn = std::move(column);
  field.initialReal = initial;
  field.adjustReal = adjust;
  return field;
}

template <class Record>
void appendRealFields(DelimitedLayout<Record>& layout, std::initializer_list<Series Record::*> columns) {
  for (Series Record::*column : columns) layout.fields.push_back(realField<Record>(column, kInitialReal));
}

// A number read and checked like the others but stored nowhere.
template <class Record>
void appendUnusedRealField(DelimitedLayout<Record>& layout) {
  layout.fields.push_back(realField<Record>(nullptr, kInitialReal));
}

// The seven columns of one bank of Shading.dat.
void appendBankFields(DelimitedLayout<ShadingData>& layout, BankObstacleSeries ShadingData::*bank) {
  for (Series BankObstacleSeries::*quantity : kBankObstaclesInFileOrder) {
    layout.fields.push_back(realField<ShadingData>(
        [bank, quantity](ShadingData& record) -> Series& { return (record.*bank).*quantity; }, kInitialReal));
  }
}

// A reach file: the header line is row 0, rows are kept while key <= nodeCount.
template <class Record>
DelimitedLayout<Record> reachLayout(std::string_view fileName, double nodeCount, MissingFileReport missing) {
  DelimitedLayout<Record> layout;
  layout.fileName = fileName;
  layout.headerIsRowZero = true;
  layout.fields.push_back(integerField(&Record::key, kInitialKey));
  layout.keyMax = nodeCount;
  layout.missing = missing;
  return layout;
}

double fahrenheitToCelsius(double fahrenheit, const Series&) { return (fahrenheit - 32.0) * 5.0 / 9.0; }

// The direct radiation changes by at most 250 W/m2 from the last stored entry.
double limitRadiationChange(double value, const Series& column) {
  if (column.empty()) return value;
  const double lastValue = column.back();
  if (lastValue - value > 250.0) return lastValue - 250.0;
  if (lastValue - value < -250.0) return lastValue + 250.0;
  return value;
}

}  // namespace

namespace {

// SolarRadiation.dat: the date (the row filter), the hour (echoed only), direct and
// diffuse radiation. The legacy reading stores the first line twice and limits the
// change of the direct radiation; the reading as written does neither and echoes
// nothing.
DelimitedLayout<SolarRadiationData> solarRadiationLayout(int32_t startDate, int32_t endDate, bool legacyRules) {
  using R = SolarRadiationData;
  DelimitedLayout<R> layout;
  FieldLayout<R> date;  // read and filtered on, not stored
  date.kind = FieldKind::integer;
  layout.fields.push_back(date);
  layout.fields.push_back(FieldLayout<R>{});  // the hour: echoed only
  layout.fields.push_back(realField<R>(&R::directRadiation, 0.0, legacyRules ? limitRadiationChange : nullptr));
  layout.fields.push_back(realField<R>(&R::diffuseRadiation, 0.0));
  layout.keyMin = startDate;
  layout.keyMax = endDate;
  layout.skipHeaderLine = true;
  layout.fileName = "SolarRadiation.dat";
  if (legacyRules) {
    layout.missing = {"Cannot find SolarRadiation.dat file needed to run simulation.\n",
                      "Cannot find SolarRadiation.dat file"};
    layout.echoFields = true;
    layout.firstRowTwice = true;
    layout.finalCopy = true;
    layout.openedConsoleText = "Reading SolarRadiation.dat file\n\n";
    layout.doneConsoleText = "SolarRadiation.txt reading done\n\n";
  }
  return layout;
}

DelimitedLayout<InflowData> inflowLayout(double nodeCount) {
  using R = InflowData;
  DelimitedLayout<R> layout = reachLayout<R>(
      "Inflow.dat", nodeCount, {"Cannot find Inflow.dat file needed to run simulation.\n", "Inflow.dat could not be opened!"});
  appendRealFields(layout, {&R::inflow1Discharge, &R::inflow1Temperature, &R::inflow2Discharge,
                            &R::inflow2Temperature, &R::inflow3Discharge, &R::inflow3Temperature});
  return layout;
}

}  // namespace

SolarRadiationData readSolarRadiationFileAt(const std::string& path, int32_t startDate, int32_t endDate,
                                            Reporter& reporter) {
  return readDelimitedFile(path, solarRadiationLayout(startDate, endDate, true), reporter);
}

SolarRadiationData readSolarRadiationAsWrittenAt(const std::string& path, int32_t startDate, int32_t endDate,
                                                 Reporter& reporter) {
  return readDelimitedFile(path, solarRadiationLayout(startDate, endDate, false), reporter);
}

WeatherData readWeatherFileAt(const std::string& path, int32_t startDate, int32_t endDate, Reporter& reporter) {
  using R = WeatherData;
  DelimitedLayout<R> layout;
  layout.fields.push_back(integerField(&R::date, kInitialKey));
  layout.fields.push_back(integerField(&R::hour, 0));
  layout.fields.push_back(realField<R>(&R::airTemperature, kInitialReal, fahrenheitToCelsius));
  appendRealFields(layout, {&R::windSpeed, &R::cloudCover, &R::relativeHumidity, &R::upstreamTemperature,
                            &R::sedimentTemperature});
  layout.keyMin = startDate;
  layout.keyMax = endDate;
  layout.missing = {"", "Weather.dat could not be opened!"};
  layout.fileName = "Weather.dat";
  layout.finalCopy = true;
  return readDelimitedFile(path, layout, reporter);
}

TimeData readTimeFileAt(const std::string& path, int32_t timeStepCount, Reporter& reporter) {
  using R = TimeData;
  DelimitedLayout<R> layout;
  layout.fields.push_back(integerField(&R::step, 0));
  FieldLayout<R> unsteadyStep;  // read as an integer, stored as a real
  unsteadyStep.kind = FieldKind::integer;
  unsteadyStep.realColumn = &R::unsteadyStep;
  unsteadyStep.initialInteger = -99999;
  layout.fields.push_back(unsteadyStep);
  layout.keyMax = timeStepCount;
  layout.missing = {"", "Time.dat could not be opened!"};
  layout.fileName = "Time.dat";
  layout.skipHeaderLine = true;
  return readDelimitedFile(path, layout, reporter);
}

ShadingData readShadingFileAt(const std::string& path, double nodeCount, Reporter& reporter) {
  using R = ShadingData;
  DelimitedLayout<R> layout = reachLayout<R>("Shading.dat", nodeCount, {"", "Shading.dat could not be opened!"});
  appendRealFields(layout, {&R::distance});
  appendBankFields(layout, &R::firstBank);
  appendBankFields(layout, &R::secondBank);
  appendRealFields(layout, {&R::groundElevation, &R::channelAzimuth});
  return readDelimitedFile(path, layout, reporter);
}

MorphologyData readMorphologyFileAt(const std::string& path, double nodeCount, Reporter& reporter) {
  using R = MorphologyData;
  DelimitedLayout<R> layout = reachLayout<R>(
      "Morphology.dat", nodeCount, {"Cannot find Morphology.dat file needed to run simulation.\n", "Morphology.dat could not be opened!"});
  appendRealFields(layout, {&R::distance});
  appendUnusedRealField(layout);  // column 3
  appendRealFields(layout, {&R::bottomWidth, &R::referenceDepth, &R::referenceDischarge, &R::bedSlope,
                            &R::terrainRow, &R::terrainColumn});
  appendUnusedRealField(layout);  // column 10
  appendUnusedRealField(layout);  // column 11
  appendRealFields(layout, {&R::sideSlope});
  return readDelimitedFile(path, layout, reporter);
}

GroundwaterData readGroundwaterFileAt(const std::string& path, double nodeCount, Reporter& reporter) {
  using R = GroundwaterData;
  DelimitedLayout<R> layout = reachLayout<R>("GW_Discharge.dat", nodeCount, {"Cannot find GW_Discharge.dat file needed to run simulation.\n",
                                                         "GW_Discharge.dat could not be opened!"});
  appendRealFields(layout, {&R::distance, &R::discharge});
  return readDelimitedFile(path, layout, reporter);
}

BedData readBedFileAt(const std::string& path, double nodeCount, Reporter& reporter) {
  using R = BedData;
  DelimitedLayout<R> layout = reachLayout<R>(
      "BedData.dat", nodeCount, {"Cannot find BedData.dat file needed to run simulation.\n", "BedData.dat could not be opened!"});
  appendRealFields(layout, {&R::distance, &R::sedimentDepth, &R::groundwaterTemperature});
  FieldLayout<R> sedimentType;  // the first word of the field; starts as the empty text
  sedimentType.kind = FieldKind::text;
  sedimentType.textColumn = &R::sedimentType;
  layout.fields.push_back(sedimentType);
  appendRealFields(layout, {&R::hydraulicConductivity, &R::grainSize, &R::finesFraction});
  return readDelimitedFile(path, layout, reporter);
}

ShadingPercentData readShadingPercentFileAt(const std::string& path, double nodeCount, Reporter& reporter) {
  using R = ShadingPercentData;
  DelimitedLayout<R> layout = reachLayout<R>("ShadingPercent.dat", nodeCount, {"", "ShadingPercent.dat could not be opened!"});
  appendRealFields(layout, {&R::distance, &R::shadeFraction, &R::skyViewFactor});
  return readDelimitedFile(path, layout, reporter);
}

InflowData readInflowFileAt(const std::string& path, double nodeCount, Reporter& reporter) {
  return readDelimitedFile(path, inflowLayout(nodeCount), reporter);
}

InflowData readInflowAsWrittenAt(const std::string& path, Reporter& reporter) {
  DelimitedLayout<InflowData> layout = inflowLayout(std::numeric_limits<double>::infinity());
  layout.missing = {};
  return readDelimitedFile(path, layout, reporter);
}

SolarRadiationData readSolarRadiationFile(const ConfigFile& config, Reporter& reporter) {
  return readSolarRadiationFileAt(joinPath(config.inputFolder(), "SolarRadiation.dat"), config.startDate(),
                                  config.endDate(), reporter);
}

WeatherData readWeatherFile(const ConfigFile& config, Reporter& reporter) {
  return readWeatherFileAt(joinPath(config.inputFolder(), "Weather.dat"), config.startDate(), config.endDate(),
                           reporter);
}

DemData readDemFile(const std::string& inputFolder, Reporter& reporter) {
  return readDemFileAt(joinPath(inputFolder, "DEM.txt"), reporter);
}

ShadingData readShadingFile(const ConfigFile& config, Reporter& reporter) {
  return readShadingFileAt(joinPath(config.inputFolder(), "Shading.dat"), config.nodeCount(), reporter);
}

MorphologyData readMorphologyFile(const ConfigFile& config, Reporter& reporter) {
  return readMorphologyFileAt(joinPath(config.inputFolder(), "Morphology.dat"), config.nodeCount(), reporter);
}

TimeData readTimeFile(const ConfigFile& config, Reporter& reporter) {
  return readTimeFileAt(joinPath(config.inputFolder(), "Time.dat"), config.timeStepCount(), reporter);
}

GroundwaterData readGroundwaterFile(const ConfigFile& config, Reporter& reporter) {
  return readGroundwaterFileAt(joinPath(config.inputFolder(), "GW_Discharge.dat"), config.nodeCount(), reporter);
}

BedData readBedFile(const ConfigFile& config, Reporter& reporter) {
  return readBedFileAt(joinPath(config.inputFolder(), "BedData.dat"), config.nodeCount(), reporter);
}

ShadingPercentData readShadingPercentFile(const ConfigFile& config, Reporter& reporter) {
  return readShadingPercentFileAt(joinPath(config.inputFolder(), "ShadingPercent.dat"), config.nodeCount(),
                                  reporter);
}

InflowData readInflowFile(const ConfigFile& config, Reporter& reporter) {
  return readInflowFileAt(joinPath(config.inputFolder(), "Inflow.dat"), config.nodeCount(), reporter);
}

}  // namespace calvora
