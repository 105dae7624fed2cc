// The readers of the nine comma-separated input files: each file's layout is its table
// (inputs/input_files.h) with the file's row filter, header skip, echo and copies.
#include "inputs/readers.h"

#include <filesystem>
#include <limits>
#include <utility>

#include "base/result_file.h"
#include "inputs/delimited_file.h"
#include "inputs/input_files.h"

namespace calvora {

namespace {

// The fields of a file's layout, one per column of its table.
template <class Record>
DelimitedLayout<Record> layoutOf(const InputFile<Record>& file) {
  // The fields are appended in the order of the table's columns, which must stay the file's order
  // because values are taken by position.
  DelimitedLayout<Record> layout;
  layout.fileName = file.fileName;
  for (const InputColumn<Record>& column : file.columns) {
    FieldLayout<Record> field;
    field.kind = column.kind;
    field.integerColumn = column.integer;
    field.textColumn = column.text;
    if (column.real != nullptr || column.bank != nullptr) {
      // The lambda holds a reference to the table's column, not a copy, so the InputFile must
      // outlive the layout; a layout built from a temporary table would dangle.
      field.realColumn = [&column](Record& record) -> Series& { return *realValues(record, column); };
    }
    // The table holds the initial value in one member for both kinds, hence the cast for integer
    // columns. Columns of another kind keep the defaults of FieldLayout.
    if (column.kind == FieldKind::integer) field.initialInteger = static_cast<int32_t>(column.initial);
    if (column.kind == FieldKind::real) field.initialReal = column.initial;
    field.adjustReal = column.adjust;
    layout.fields.push_back(std::move(field));
  }
  return layout;
}

// A reach file: the header line is row 0, rows are kept while key <= nodeCount.
template <class Record>
DelimitedLayout<Record> reachLayout(const InputFile<Record>& file, double nodeCount, MissingFileReport missing) {
  DelimitedLayout<Record> layout = layoutOf(file);
  // Consumers count on the header being stored: a longitudinal file with three kept data rows
  // gives five stored rows (header, three rows, end-of-file copy), and dataRowCount subtracts 2 to
  // get back to 3. Data row m is then stored row m without an offset.
  layout.headerIsRowZero = true;
  layout.keyMax = nodeCount;
  layout.missing = missing;
  return layout;
}

// SolarRadiation.dat by its table: the legacy reading stores the first line twice, limits
// the change of the direct radiation (the table's reading rule) and echoes the fields;
// the reading as written does none of these.
DelimitedLayout<SolarRadiationData> solarRadiationLayout(int32_t startDate, int32_t endDate, bool legacyRules) {
  DelimitedLayout<SolarRadiationData> layout = layoutOf(solarRadiationFile());
  // layoutOf has copied the table's reading rule into each field. Clearing it in this local layout
  // leaves the radiation as the file holds it, while the shared table keeps the rule for the
  // legacy reading.
  if (!legacyRules) {
    for (FieldLayout<SolarRadiationData>& field : layout.fields) field.adjustReal = nullptr;
  }
  // Both limits are inclusive: with dates 120 to 122, the lines of 120, 121 and 122 are kept.
  layout.keyMin = startDate;
  layout.keyMax = endDate;
  layout.skipHeaderLine = true;
  if (legacyRules) {
    layout.missing = {"Cannot find SolarRadiation.dat file needed to run simulation.\n",
                      "Cannot find SolarRadiation.dat file"};
    layout.echoFields = true;
    // The doubled first line and the final copy add two rows: 24 lines are stored as 26 rows, and
    // radiationLineCount subtracts 2 again. Weather.dat stores the same 24 lines as 25 rows, which
    // is the difference of one that forcingLengthsAgree checks. Changing either flag breaks both
    // functions.
    layout.firstRowTwice = true;
    layout.finalCopy = true;
    layout.openedConsoleText = "Reading SolarRadiation.dat file\n\n";
    layout.doneConsoleText = "SolarRadiation.txt reading done\n\n";
  }
  return layout;
}

// Shared by the legacy and the as-written reading of Inflow.dat, so that both keep the same
// columns and header row and differ just in the key limit and the missing-file texts.
DelimitedLayout<InflowData> inflowLayout(double nodeCount) {
  return reachLayout(inflowFile(), nodeCount,
                     {"Cannot find Inflow.dat file needed to run simulation.\n", "Inflow.dat could not be opened!"});
}

}  // namespace

// With the legacy rules the first line is stored twice, so the line for the hour of weather row k
// sits at row k + 1, as radiationRowOfWeatherRow computes.
SolarRadiationData readSolarRadiationFileAt(const std::string& path, int32_t startDate, int32_t endDate,
                                            Reporter& reporter) {
  return readDelimitedFile(path, solarRadiationLayout(startDate, endDate, true), reporter);
}

// Without the doubled first line, hour h is stored at row h, which forcingRowOfHour relies on.
SolarRadiationData readSolarRadiationAsWrittenAt(const std::string& path, int32_t startDate, int32_t endDate,
                                                 Reporter& reporter) {
  return readDelimitedFile(path, solarRadiationLayout(startDate, endDate, false), reporter);
}

WeatherData readWeatherFileAt(const std::string& path, int32_t startDate, int32_t endDate, Reporter& reporter) {
  DelimitedLayout<WeatherData> layout = layoutOf(weatherFile());
  layout.keyMin = startDate;
  layout.keyMax = endDate;
  layout.missing = {"", "Weather.dat could not be opened!"};
  // The copy adds one row after the kept lines; weatherLineCount subtracts it, and the legacy
  // forcing reads it as its last row.
  layout.finalCopy = true;
  return readDelimitedFile(path, layout, reporter);
}

TimeData readTimeFileAt(const std::string& path, int32_t timeStepCount, Reporter& reporter) {
  DelimitedLayout<TimeData> layout = layoutOf(timeFile());
  // There is an upper limit but no lower one set here: steps above timeStepCount are dropped.
  layout.keyMax = timeStepCount;
  layout.missing = {"", "Time.dat could not be opened!"};
  layout.skipHeaderLine = true;
  return readDelimitedFile(path, layout, reporter);
}

// nodeCount limits the key and does not promise a number of rows: a file with fewer lines gives a
// shorter record.
ShadingData readShadingFileAt(const std::string& path, double nodeCount, Reporter& reporter) {
  return readDelimitedFile(path, reachLayout(shadingFile(), nodeCount, {"", "Shading.dat could not be opened!"}),
                           reporter);
}

// Unlike for Shading.dat, both texts of the missing-file report are filled.
MorphologyData readMorphologyFileAt(const std::string& path, double nodeCount, Reporter& reporter) {
  return readDelimitedFile(path,
                           reachLayout(morphologyFile(), nodeCount,
                                       {"Cannot find Morphology.dat file needed to run simulation.\n",
                                        "Morphology.dat could not be opened!"}),
                           reporter);
}

GroundwaterData readGroundwaterFileAt(const std::string& path, double nodeCount, Reporter& reporter) {
  return readDelimitedFile(path,
                           reachLayout(groundwaterFile(), nodeCount,
                                       {"Cannot find GW_Discharge.dat file needed to run simulation.\n",
                                        "GW_Discharge.dat could not be opened!"}),
                           reporter);
}

BedData readBedFileAt(const std::string& path, double nodeCount, Reporter& reporter) {
  return readDelimitedFile(path,
                           reachLayout(bedFile(), nodeCount,
                                       {"Cannot find BedData.dat file needed to run simulation.\n",
                                        "BedData.dat could not be opened!"}),
                           reporter);
}

ShadingPercentData readShadingPercentFileAt(const std::string& path, double nodeCount, Reporter& reporter) {
  return readDelimitedFile(
      path, reachLayout(shadingPercentFile(), nodeCount, {"", "ShadingPercent.dat could not be opened!"}), reporter);
}

InflowData readInflowFileAt(const std::string& path, double nodeCount, Reporter& reporter) {
  return readDelimitedFile(path, inflowLayout(nodeCount), reporter);
}

// The legacy reading compares the id of a step row with nodeCount too: with 100 nodes, a row with
// id 150 is left out there but kept here.
InflowData readInflowAsWrittenAt(const std::string& path, Reporter& reporter) {
  // No finite id exceeds infinity, so the reach layout's key filter stays in place but drops
  // nothing.
  DelimitedLayout<InflowData> layout = inflowLayout(std::numeric_limits<double>::infinity());
  // Clears the texts set by inflowLayout, because the legacy reading of the same file has already
  // reported it if it could not be opened.
  layout.missing = {};
  return readDelimitedFile(path, layout, reporter);
}

CanopyData readCanopyFileAt(const std::string& path, double nodeCount, Reporter& reporter) {
  std::error_code error;
  // The overload with an error code does not throw; it returns false when the path cannot be
  // examined, which then counts as an absent file. A file that exists but cannot be opened goes on
  // to the reader and is reported.
  if (!std::filesystem::exists(path, error)) return {};
  return readDelimitedFile(path, reachLayout(canopyFile(), nodeCount, {"", "Canopy.dat could not be opened!"}),
                           reporter);
}

SolarRadiationData readSolarRadiationFile(const ConfigFile& config, Reporter& reporter) {
  return readSolarRadiationFileAt(joinPath(config.inputFolder(), "SolarRadiation.dat"), config.startDate(),
                                  config.endDate(), reporter);
}

// Takes the same two dates as readSolarRadiationFile. The two records must cover the same hours
// for forcingLengthsAgree to hold.
WeatherData readWeatherFile(const ConfigFile& config, Reporter& reporter) {
  return readWeatherFileAt(joinPath(config.inputFolder(), "Weather.dat"), config.startDate(), config.endDate(),
                           reporter);
}

// Takes the folder alone, since reading the terrain grid depends on no date, node or step limit.
DemData readDemFile(const std::string& inputFolder, Reporter& reporter) {
  return readDemFileAt(joinPath(inputFolder, "DEM.txt"), reporter);
}

ShadingData readShadingFile(const ConfigFile& config, Reporter& reporter) {
  return readShadingFileAt(joinPath(config.inputFolder(), "Shading.dat"), config.nodeCount(), reporter);
}

MorphologyData readMorphologyFile(const ConfigFile& config, Reporter& reporter) {
  return readMorphologyFileAt(joinPath(config.inputFolder(), "Morphology.dat"), config.nodeCount(), reporter);
}

// The limit is the configured number of time steps, not the node count used for the reach files.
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

// A run without Canopy.dat gets the empty record from readCanopyFileAt, so callers need not check
// for the file first.
CanopyData readCanopyFile(const ConfigFile& config, Reporter& reporter) {
  return readCanopyFileAt(joinPath(config.inputFolder(), "Canopy.dat"), config.nodeCount(), reporter);
}

}  // namespace calvora
