/*
 * Holds the table of known result files, loads those present in a folder and combines their
 * descriptions with what the configuration tells. loadResults walks resultKinds() and keeps a
 * pointer to the table entry beside each matrix. readReportSettings turns a configuration into
 * ReportSettings, where the defaults stand for what is not known. kindAsShown applies those
 * settings to a copy of an entry, and clockOf expects that adjusted copy, because some entries
 * have no column span of their own.
 */
#include "report/run_results.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/input_error.h"
#include "base/result_file.h"
#include "base/truncation.h"
#include "markup/config_file.h"
#include "markup/markup_tree.h"

namespace calvora {

const std::vector<ResultKind>& resultKinds() {
  const std::string along = "distance downstream (m)";
  // Only the physical scheme writes these: one column an hour, node k at k m.
  auto physical = [&](const char* name, const char* title, const char* quantity, const char* unit) {
    // Every physical kind starts with rows 1 m apart and hourly columns; kindAsShown replaces both
    // when the settings give other values.
    return ResultKind{name, title, quantity, unit, "hour", along, 0.0, "", " m", 1.0, 60, true};
  };
  // Built once and never changed, so the pointers that loadResults hands out stay valid. Entries
  // that stop after the suffix take the defaults: row step 1, column span 0 for not known, and not
  // physical only.
  static const std::vector<ResultKind> kinds = {
      {"Temperature", "Water temperature", "water temperature (°C)", "°C", "time step", along, 1.0, "", " m"},
      {"EnergyFlux", "Total energy flux", "total energy flux (W/m²)", "W/m²", "time step", along, 1.0, "", " m"},
      physical("Shortwave", "Net shortwave flux", "net shortwave flux (W/m²)", "W/m²"),
      physical("Longwave", "Net longwave flux", "net longwave flux (W/m²)", "W/m²"),
      physical("Latent", "Latent heat flux", "latent heat flux (W/m²)", "W/m²"),
      physical("Sensible", "Sensible heat flux", "sensible heat flux (W/m²)", "W/m²"),
      physical("BedConduction", "Bed conduction flux", "bed conduction flux (W/m²)", "W/m²"),
      physical("Depth", "Water depth", "water depth (m)", "m"),
      physical("Velocity", "Flow velocity", "flow velocity (m/s)", "m/s"),
      physical("TopWidth", "Top width of the water surface", "top width (m)", "m"),
      physical("Shade", "Share of the beam kept from the water", "beam shade (0-1)", ""),
      {"Minutely_Temperature", "Water temperature per minute", "water temperature (°C)", "°C", "minute", along, 0.0,
       "", " m", 1.0, 1},
      {"Minutely_TotalFlux", "Total energy flux per minute", "total energy flux (W/m²)", "W/m²", "minute", along, 0.0,
       "", " m", 1.0, 1},
      {"Hourly_Temperature", "Water temperature per hour", "water temperature (°C)", "°C", "hour", "unsteady node",
       0.0, "unsteady node ", "", 1.0, 60},
      {"Hourly_TotalFlux", "Total energy flux per hour", "total energy flux (W/m²)", "W/m²", "hour", "unsteady node",
       0.0, "unsteady node ", "", 1.0, 60},
  };
  return kinds;
}

const std::vector<std::string>& fluxPartNames() {
  // These must be names from resultKinds(), as the report finds the parts by comparing the two.
  // Their order also picks the chart colours.
  static const std::vector<std::string> names = {"Shortwave", "Longwave", "Latent", "Sensible", "BedConduction"};
  return names;
}

std::vector<LoadedResult> loadResults(const std::string& folder) {
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) {
    throw InputError("the output folder " + folder + " does not exist or is not a folder.");
  }
  std::vector<LoadedResult> results;
  std::string expected;
  for (const ResultKind& kind : resultKinds()) {
    const std::string path = joinPath(folder, "2D_" + kind.name + ".csv");
    // Every name is gathered, found or not, so that the error for an empty folder can list what
    // was looked for.
    expected += (expected.empty() ? "" : ", ") + ("2D_" + kind.name + ".csv");
    // The error_code overload does not throw: a path whose status cannot be determined counts as
    // absent.
    if (!std::filesystem::exists(path, error)) continue;
    results.push_back({&kind, path, readResultMatrix(path)});
  }
  if (results.empty()) {
    throw InputError("the output folder " + folder + " holds no result file (looked for " + expected + ").");
  }
  return results;
}

namespace {

// A Physical_inputs number as the report needs it; a value that does not read is left out.
std::optional<double> numberOf(const std::string& text) {
  const std::string value = withoutQuotes(text);
  char* end = nullptr;
  const double number = std::strtod(value.c_str(), &end);
  // The whole text must be a finite number above zero: "5 m" stops strtod early, and "0", "-2" and
  // "inf" are refused too. This keeps the cell length that kindAsShown divides by above zero.
  if (value.empty() || end != value.c_str() + value.size() || !std::isfinite(number) || !(number > 0.0))
    return std::nullopt;
  return number;
}

void readPhysicalRows(const ConfigFile& config, ReportSettings& settings) {
  const auto attributes = config.optionalElementAttributes("Physical_inputs");
  if (!attributes) return;
  for (const auto& [name, value] : *attributes) {
    const std::optional<double> number = numberOf(value);
    if (name == "cellLength" && number) settings.cellLength = *number;
    if (name == "outputSpacing" && number) settings.rowSpacing = *number;
    // The presence of the attribute is enough; its value is not looked at.
    if (name == "outputDistances") settings.listedRows = true;
    // Takes whole hours from 1 to 8784: 3 is accepted, while 2.5 leaves the default of one hour.
    if (name == "outputEvery" && number && *number >= 1 && *number <= 24 * 366 && *number == std::floor(*number))
      settings.hoursPerColumn = static_cast<int32_t>(*number);
  }
}

}  // namespace

ReportSettings readReportSettings(const std::string& configPath) {
  std::ifstream in(configPath, std::ios::binary);
  if (!in) throw InputError("cannot open the configuration " + configPath + ".");
  std::ostringstream text;
  text << in.rdbuf();
  // The parser's messages go to this local stream and are dropped; only a MarkupError reaches the
  // caller, as an InputError with the path.
  std::ostringstream messages;
  try {
    const ConfigFile config = ConfigFile::parseText(text.str(), messages);
    ReportSettings settings;
    settings.methodology = truncateToInt32(config.methodologyCode());
    // A negative step becomes 0, which stands for not known and leaves the per-hour files labelled
    // by node.
    settings.distanceStep = std::max(config.distanceStep(), 0);
    settings.startDate = config.startDate();
    settings.startHour = config.startHour();
    settings.timeZone = config.timeZone();
    readPhysicalRows(config, settings);
    return settings;
  } catch (const MarkupError& error) {
    throw InputError("cannot read the configuration " + configPath + ": " + error.what());
  }
}

ResultKind kindAsShown(const ResultKind& kind, const ReportSettings& settings) {
  ResultKind shown = kind;
  if (kind.name == "Temperature" || kind.name == "EnergyFlux") {
    // With any other code the span stays 0, so clockOf gives no clock and the columns are merely
    // numbered.
    if (settings.methodology == 1 || settings.methodology == 4) shown.minutesPerColumn = 60;
    if (settings.methodology == 3) shown.minutesPerColumn = 1;
    if (shown.minutesPerColumn > 0) shown.timeLabel = shown.minutesPerColumn == 1 ? "minute" : "hour";
    if (settings.methodology == 4) shown.rowOrigin = 0.0;
  }
  if (kind.physicalOnly || ((kind.name == "Temperature" || kind.name == "EnergyFlux") && settings.methodology == 4)) {
    // Must come after the block above, whose 60 minutes and "hour" it replaces for code 4: a
    // column every 3 hours gives 180 minutes and the label "column (3 h)".
    shown.minutesPerColumn = 60 * settings.hoursPerColumn;
    if (settings.hoursPerColumn > 1) shown.timeLabel = "column (" + std::to_string(settings.hoursPerColumn) + " h)";
    // Rows at the cells nearest a spacing lie that spacing apart when it is a whole number of cells.
    const double cells = settings.rowSpacing / settings.cellLength;
    // With 100 m cells, a spacing of 200 is 2 cells and gives a row step of 200, but 250 is 2.5
    // cells, so the rows are only counted, from 0 in steps of 1. The tolerance absorbs rounding:
    // 0.3 / 0.1 comes out just under 3 and still counts as whole.
    if (settings.listedRows || (settings.rowSpacing > 0.0 && std::abs(cells - std::round(cells)) > 1e-9)) {
      shown.rowLabel = "output row";
      shown.placePrefix = "output row ";
      shown.placeSuffix = "";
    } else {
      shown.rowStep = settings.rowSpacing > 0.0 ? settings.rowSpacing : settings.cellLength;
    }
  }
  // Matches names that begin with "Hourly_". A step of 5 puts row 3 at 15 m, since these kinds
  // start at 0.
  if (kind.name.rfind("Hourly_", 0) == 0 && settings.distanceStep > 0) {
    shown.rowLabel = "distance downstream (m)";
    shown.rowStep = settings.distanceStep;
    shown.placePrefix = "";
    shown.placeSuffix = " m";
  }
  return shown;
}

std::optional<RunClock> clockOf(const ResultKind& shown, const ReportSettings& settings) {
  if (!isCalendarDate(settings.startDate) || settings.startHour < 0 || settings.startHour > 23 ||
      shown.minutesPerColumn <= 0)
    return std::nullopt;
  return RunClock{settings.startDate, settings.startHour, shown.minutesPerColumn, settings.timeZone};
}

}  // namespace calvora
