/*
 * Builds the column tables of the comma-separated input files, one function per file. Each table
 * is a local static, built on the first call and returned by reference, so later calls share the
 * same one. Small factories fill in the settings columns have in common, and a table function
 * changes single columns before it puts them in its list. A column's place in the list is its
 * field number, so inserting or removing an entry shifts all those after it.
 */
#include "inputs/input_files.h"

#include <utility>

#include "base/water_temperature.h"

namespace calvora {

namespace {

constexpr double kInitialKey = -1.0;
constexpr ValueRange kWaterTemperature{kLowestWaterTemperature, kHighestWaterTemperature};
constexpr ValueRange kFraction{0.0, 1.0};
constexpr ValueRange kNotNegative{0.0, std::numeric_limits<double>::infinity()};
constexpr Readers kExplicitAndPhysical = readBy({2, 4});

// 50 degrees F gives 18 * 5 / 9 = 10 degrees C. The second parameter is there only to match the
// signature of InputColumn::adjust.
double fahrenheitToCelsius(double fahrenheit, const Series&) { return (fahrenheit - 32.0) * 5.0 / 9.0; }

// The direct radiation changes by at most 250 W/m2 from the last stored entry.
double limitRadiationChange(double value, const Series& column) {
  // The first entry has nothing to be compared with and is taken as it is.
  if (column.empty()) return value;
  const double lastValue = column.back();
  // The comparison is with the stored, already limited entry, so a large jump is spread over
  // several lines: after 600, a value of 100 is stored as 350, and a second 100 is then within the
  // limit and stored as 100.
  if (lastValue - value > 250.0) return lastValue - 250.0;
  if (lastValue - value < -250.0) return lastValue + 250.0;
  return value;
}

// Sets neither range nor readers, so a column keeps the defaults, every methodology among them,
// unless the caller changes them afterwards.
template <class Record>
InputColumn<Record> integer(std::string_view name, std::string_view unit, IntSeries Record::*values,
                            double initial) {
  InputColumn<Record> column;
  column.name = name;
  column.unit = unit;
  column.kind = FieldKind::integer;
  column.integer = values;
  column.initial = initial;
  return column;
}

// The record type must have an IntSeries member called key.
template <class Record>
InputColumn<Record> key() {
  return integer<Record>("id", "", &Record::key, kInitialKey);
}

// Name and unit are kept as views, so the strings behind them must live as long as the table;
// literals do. The holding value stays at the default -99999 unless the caller sets another.
template <class Record>
InputColumn<Record> real(std::string_view name, std::string_view unit, Series Record::*values,
                         Readers readers = kEveryMethodology, ValueRange range = {}) {
  InputColumn<Record> column;
  column.name = name;
  column.unit = unit;
  column.real = values;
  column.range = range;
  column.readers = readers;
  return column;
}

// A number read and warned about like the others but stored nowhere and used by no scheme.
template <class Record>
InputColumn<Record> unused() {
  // All storage pointers stay null; the entry exists to hold the field's position, without which
  // the later columns would read the wrong fields.
  InputColumn<Record> column;
  column.readers = kNoMethodology;
  return column;
}

// The seven columns of one bank of Shading.dat.
void appendBank(std::vector<InputColumn<ShadingData>>& columns, BankObstacleSeries ShadingData::*bank,
                std::string_view side) {
  // This order is the field order within a bank. The assertion below compares only the number of
  // entries, so a changed order would still compile.
  static constexpr std::pair<Series BankObstacleSeries::*, std::string_view> kQuantities[] = {
      {&BankObstacleSeries::bankHeight, "bank height"},
      {&BankObstacleSeries::vegetationHeight, "vegetation height"},
      {&BankObstacleSeries::buildingHeight, "building height"},
      {&BankObstacleSeries::bankDistance, "bank distance"},
      {&BankObstacleSeries::vegetationDistance, "vegetation distance"},
      {&BankObstacleSeries::buildingDistance, "building distance"},
      {&BankObstacleSeries::canopyLength, "canopy length"}};
  static_assert(std::size(kQuantities) == kBankObstaclesInFileOrder.size());
  // Static because the columns hold views of these strings. The list is complete before a view is
  // taken, so no later growth can move them. It holds the seven names of the first bank, then the
  // seven of the second.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> all;
    for (const char* bankName : {"first bank: ", "second bank: "}) {
      for (const auto& quantity : kQuantities) all.push_back(bankName + std::string(quantity.second));
    }
    return all;
  }();
  // Any side other than "first" selects the second bank: there k = 0 takes names[7], "second bank:
  // bank height".
  const std::size_t offset = side == "first" ? 0 : std::size(kQuantities);
  for (std::size_t k = 0; k < std::size(kQuantities); ++k) {
    // No direct column is given, since the value goes to the pair of bank and bankQuantity set
    // below, which realValues looks at first.
    InputColumn<ShadingData> column = real<ShadingData>(names[offset + k], "m", nullptr);
    column.bank = bank;
    column.bankQuantity = kQuantities[k].first;
    columns.push_back(column);
  }
}

}  // namespace

// Twelve fields, of which 3 and 11 are placeholders. Terrain row and column are stored as reals.
// Manning's n may be 0, which its name gives a meaning of its own, so the lower bound includes it.
const InputFile<MorphologyData>& morphologyFile() {
  using R = MorphologyData;
  static const InputFile<R> file{
      "Morphology.dat",
      {key<R>(), real<R>("distance", "m", &R::distance), unused<R>(),
       real<R>("bottom width", "m", &R::bottomWidth), real<R>("reference depth", "m", &R::referenceDepth),
       real<R>("reference discharge", "m³/s", &R::referenceDischarge, readBy({1, 3, 4})),
       real<R>("bed slope", "m/m", &R::bedSlope, kExplicitAndPhysical),
       real<R>("terrain row", "", &R::terrainRow), real<R>("terrain column", "", &R::terrainColumn),
       real<R>("Manning's n (0: fitted)", "s/m^(1/3)", &R::manningRoughness, readBy({4}), kNotNegative), unused<R>(),
       real<R>("side slope", "m/m", &R::sideSlope, kExplicitAndPhysical)}};
  return file;
}

const InputFile<BedData>& bedFile() {
  using R = BedData;
  // Filled in by hand, as the factories make only number columns.
  InputColumn<R> sedimentClass;  // the first word of the field; starts as the empty text
  sedimentClass.name = "class";
  sedimentClass.kind = FieldKind::text;
  sedimentClass.text = &R::sedimentType;
  static const InputFile<R> file{
      "BedData.dat",
      {key<R>(), real<R>("distance", "m", &R::distance),
       real<R>("sediment depth", "m", &R::sedimentDepth, readBy({1, 3, 4})),
       real<R>("groundwater temperature", "°C", &R::groundwaterTemperature, kEveryMethodology, kWaterTemperature),
       sedimentClass, real<R>("hydraulic conductivity", "", &R::hydraulicConductivity, readBy({2})),
       real<R>("grain size", "", &R::grainSize, kNoMethodology),
       real<R>("fraction of fines", "", &R::finesFraction, readBy({2}))}};
  return file;
}

const InputFile<ShadingData>& shadingFile() {
  using R = ShadingData;
  // Built inside a lambda because the bank columns are appended step by step; this way the
  // appending happens once, not on each call. The first bank takes fields 3 to 9, the second 10 to
  // 16, then ground elevation is 17 and channel azimuth 18.
  static const InputFile<R> file = [] {
    InputFile<R> shading{"Shading.dat", {key<R>(), real<R>("distance", "m", &R::distance)}};
    appendBank(shading.columns, &R::firstBank, "first");
    appendBank(shading.columns, &R::secondBank, "second");
    shading.columns.push_back(real<R>("ground elevation", "m", &R::groundElevation));
    shading.columns.push_back(real<R>("channel azimuth", "rad", &R::channelAzimuth));
    return shading;
  }();
  return file;
}

const InputFile<ShadingPercentData>& shadingPercentFile() {
  using R = ShadingPercentData;
  static const InputFile<R> file{
      "ShadingPercent.dat",
      {key<R>(), real<R>("distance", "m", &R::distance),
       real<R>("shade fraction", "", &R::shadeFraction, kEveryMethodology, kFraction),
       real<R>("sky view factor", "", &R::skyViewFactor, kEveryMethodology, kFraction)}};
  return file;
}

const InputFile<CanopyData>& canopyFile() {
  using R = CanopyData;
  // Applies to all columns but the id, which key() leaves with every methodology.
  static const Readers physicalOnly = readBy({4});
  static const InputFile<R> file{
      "Canopy.dat",
      {key<R>(), real<R>("distance", "m", &R::distance, physicalOnly),
       real<R>("first bank canopy density", "", &R::firstBankDensity, physicalOnly, kFraction),
       real<R>("second bank canopy density", "", &R::secondBankDensity, physicalOnly, kFraction)}};
  return file;
}

const InputFile<GroundwaterData>& groundwaterFile() {
  using R = GroundwaterData;
  static const InputFile<R> file{
      "GW_Discharge.dat",
      {key<R>(), real<R>("distance", "m", &R::distance), real<R>("stream discharge", "m³/s", &R::discharge)}};
  return file;
}

const InputFile<InflowData>& inflowFile() {
  using R = InflowData;
  // The temperature of inflow 1 is stored but marked as read by no methodology, and unlike the
  // other two temperatures it carries no unit or range.
  static const InputFile<R> file{
      "Inflow.dat",
      {key<R>(), real<R>("discharge of inflow 1", "m³/s", &R::inflow1Discharge, kExplicitAndPhysical),
       real<R>("temperature of inflow 1", "", &R::inflow1Temperature, kNoMethodology),
       real<R>("discharge of inflow 2", "m³/s", &R::inflow2Discharge, kExplicitAndPhysical),
       real<R>("temperature of inflow 2", "°C", &R::inflow2Temperature, kExplicitAndPhysical, kWaterTemperature),
       real<R>("discharge of inflow 3", "m³/s", &R::inflow3Discharge, kExplicitAndPhysical),
       real<R>("temperature of inflow 3", "°C", &R::inflow3Temperature, kExplicitAndPhysical, kWaterTemperature)}};
  return file;
}

const InputFile<WeatherData>& weatherFile() {
  using R = WeatherData;
  const InputColumn<R> date = integer<R>("date", "YYYYMMDD", &R::date, kInitialKey);
  InputColumn<R> hour = integer<R>("hour", "h", &R::hour, 0.0);
  // The integer factory takes no range, so it is set here.
  hour.range = {0.0, 23.0};
  // The bounds are in the file's degrees F, not in the degrees C that adjust produces.
  InputColumn<R> air = real<R>("air temperature", "°F", &R::airTemperature, kEveryMethodology,
                               {-459.67, std::numeric_limits<double>::infinity()});
  air.adjust = fahrenheitToCelsius;
  // Replaces the wording rangeInMessages would otherwise build for a range without an upper limit.
  air.rangeWords = "the temperatures above absolute zero, -459.67 degrees F";
  static const InputFile<R> file{
      "Weather.dat",
      {date, hour, air, real<R>("wind speed", "m/s", &R::windSpeed, kEveryMethodology, kNotNegative),
       real<R>("cloud cover", "", &R::cloudCover, kEveryMethodology, kFraction),
       real<R>("relative humidity", "%", &R::relativeHumidity, kEveryMethodology, {0.0, 100.0}),
       real<R>("upstream water temperature", "°C", &R::upstreamTemperature, kEveryMethodology, kWaterTemperature),
       real<R>("bed temperature", "°C", &R::sedimentTemperature, kExplicitAndPhysical)}};
  return file;
}

const InputFile<SolarRadiationData>& solarRadiationFile() {
  using R = SolarRadiationData;
  // The date and the hour are checked against the calendar and Weather.dat's; the
  // schemes read neither.
  InputColumn<R> date = integer<R>("date", "YYYYMMDD", &R::date, 0.0);
  date.readers = kNoMethodology;
  InputColumn<R> hour = integer<R>("hour", "h", &R::hour, 0.0);
  hour.range = {0.0, 23.0};
  hour.readers = kNoMethodology;
  InputColumn<R> direct = real<R>("direct radiation", "W/m²", &R::directRadiation, kEveryMethodology, kNotNegative);
  // Both radiation columns start at 0 rather than -99999, so a first line without a number does
  // not bring in a large negative radiation.
  direct.initial = 0.0;
  // Only the direct radiation is limited; the diffuse column has no adjustment.
  direct.adjust = limitRadiationChange;
  InputColumn<R> diffuse = real<R>("diffuse radiation", "W/m²", &R::diffuseRadiation, kEveryMethodology, kNotNegative);
  diffuse.initial = 0.0;
  static const InputFile<R> file{"SolarRadiation.dat", {date, hour, direct, diffuse}};
  return file;
}

const InputFile<TimeData>& timeFile() {
  using R = TimeData;
  InputColumn<R> step = integer<R>("step", "", &R::step, 0.0);
  step.readers = readBy({2});
  // The kind stays integer while the integer pointer is null and the real one is set, so the field
  // is read as a whole number and realValues finds its column.
  InputColumn<R> unsteadyStep = integer<R>("unsteady step", "", nullptr, -99999.0);  // stored as a real
  unsteadyStep.real = &R::unsteadyStep;
  unsteadyStep.readers = readBy({2});
  static const InputFile<R> file{"Time.dat", {step, unsteadyStep}};
  return file;
}

}  // namespace calvora
