/*
 * Refuses dates and hours that do not exist, and collects warnings where the hours of the forcing
 * lines do not fit together. A refusal throws InputError at the first bad value, while the
 * warnings are returned as text and stop nothing. Both forcing files go through the same
 * templates, which read the date, hour and line columns that the two records share. Warnings are
 * gathered in one Listed per kind, so that a long file with a repeated mismatch gives a short
 * list.
 */
#include "model/forcing_clock_checks.h"

#include <algorithm>
#include <cstddef>

#include "base/calendar_date.h"
#include "base/input_error.h"
#include "inputs/input_files.h"
#include "inputs/record_layout.h"
#include "markup/config_attributes.h"

namespace calvora {

namespace {

// Finds the column's position and name by comparing the member pointer with the entries of the
// file's column table. A column that the table does not hold yields the file name alone.
template <class Record>
std::string place(const InputFile<Record>& file, const Record& record, std::size_t row, IntSeries Record::*column) {
  for (const PlacedColumn<Record>& placed : placedColumns(file)) {
    if (placed.column.integer != column) continue;
    return std::string(file.fileName) + " " + fileLineText(record.line, row) + ", column " +
           std::to_string(placed.position) + " (" + std::string(placed.column.name) + ")";
  }
  return std::string(file.fileName);
}

template <class Record>
void requireClock(const InputFile<Record>& file, const Record& record, std::size_t rows) {
  // Rows beyond the shorter of the two columns are left out, which keeps k inside both series.
  const std::size_t end = std::min({rows, record.date.size(), record.hour.size()});
  for (std::size_t k = 0; k < end; ++k) {
    // The date is tested before the hour, so a line with both wrong is reported for its date.
    if (!isCalendarDate(record.date[k])) {
      throw InputError(place(file, record, k, &Record::date) + ": " + std::to_string(record.date[k]) +
                       " is not a calendar day (YYYYMMDD); correct the file.");
    }
    if (!isClockHour(record.hour[k])) {
      throw InputError(place(file, record, k, &Record::hour) + ": the hour " + std::to_string(record.hour[k]) +
                       " lies outside 0 to 23; correct the file.");
    }
  }
}

// A list of warnings of one kind: the first three, then how many more.
struct Listed {
  std::vector<std::string> shown;
  int64_t more = 0;
  // Keeps the first three texts and counts the rest: of five warnings, three are shown and more
  // ends at 2.
  void add(std::string warning) {
    if (shown.size() < 3) {
      shown.push_back(std::move(warning));
    } else {
      ++more;
    }
  }
  void appendTo(std::vector<std::string>& warnings, const std::string& kind) const {
    warnings.insert(warnings.end(), shown.begin(), shown.end());
    if (more > 0) warnings.push_back("Warning: " + std::to_string(more) + " more " + kind + ", not listed.");
  }
};

std::string lineAndHour(const IntSeries& lines, std::size_t row, const IntSeries& dates, const IntSeries& hours) {
  return fileLineText(lines, row) + " (" + std::to_string(dates[row]) + " hour " + std::to_string(hours[row]) + ")";
}

// Stored rows first .. end - 1 hold the lines of a file in order.
template <class Record>
void warnUnfollowedHours(const Record& record, std::string_view file, std::size_t first, std::size_t end,
                         Listed& listed) {
  // The three columns indexed below bound the end as well. A range of one line or none has no pair
  // to compare.
  end = std::min({end, record.hour.size(), record.date.size(), record.line.size()});
  for (std::size_t k = first + 1; k < end; ++k) {
    // The next hour, or the same one (a file of one line a minute repeats each hour).
    // In 64 bits: a line the run does not read may hold any 32-bit hour.
    if (record.hour[k] == record.hour[k - 1] || (int64_t{record.hour[k - 1]} + 1) % 24 == record.hour[k]) continue;
    // Hour 5 after hour 3 arrives here; hour 0 after 23 does not, because (23 + 1) % 24 is 0. The
    // dates take no part in the test and appear only in the text.
    listed.add("Warning: " + std::string(file) + " " + lineAndHour(record.line, k, record.date, record.hour) +
               " does not follow " + lineAndHour(record.line, k - 1, record.date, record.hour) +
               "; the forcing rows are taken in the order of the lines, whatever their hours.");
  }
}

}  // namespace

void checkRunClock(const ConfigFile& config, std::optional<Methodology> methodology) {
  for (const Setting setting : {Setting::startDate, Setting::endDate}) {
    const int32_t date = setting == Setting::startDate ? config.startDate() : config.endDate();
    if (isCalendarDate(date)) continue;
    throw InputError("The " + std::string(placeOf(setting).attribute.meaning) + " (" + positionWords(setting) +
                     ") is " + std::to_string(date) + ", not a calendar day (YYYYMMDD).");
  }
  const int32_t hour = config.startHour();
  // The empty methodology is tested first because the next operand dereferences it; without a
  // methodology the start hour is not checked, though both dates have been.
  if (methodology && placeOf(Setting::startHour).attribute.readBy(static_cast<int>(*methodology)) &&
      !isClockHour(hour)) {
    throw InputError("The start hour (" + positionWords(Setting::startHour) + ") is " + std::to_string(hour) +
                     "; it must lie between 0 and 23.");
  }
}

void checkForcingClock(const WeatherData& weather, const SolarRadiationData& radiation, int32_t rowsUsed) {
  // A negative count becomes 0 before the cast. Cast directly, -1 would turn into the largest size
  // and every stored row would be checked.
  const auto rows = static_cast<std::size_t>(std::max(rowsUsed, 0));
  requireClock(weatherFile(), weather, rows);
  requireClock(solarRadiationFile(), radiation, rows);
}

std::vector<std::string> forcingClockWarnings(const WeatherData& weather, const SolarRadiationData& radiation) {
  Listed unfollowed;
  const auto weatherLines = static_cast<std::size_t>(weatherLineCount(weather));
  const auto radiationLines = static_cast<std::size_t>(radiationLineCount(radiation));
  warnUnfollowedHours(weather, "Weather.dat", 0, weatherLines, unfollowed);
  // The radiation's lines are stored from row 1 on (row 0 repeats the first).
  warnUnfollowedHours(radiation, "SolarRadiation.dat", radiationRowOfWeatherRow(0),
                      radiationRowOfWeatherRow(radiationLines), unfollowed);
  Listed disagreeing;
  // Lines that the longer file holds beyond the shorter one have no partner and are not compared.
  const std::size_t pairs = std::min(weatherLines, radiationLines);
  for (std::size_t k = 0; k < pairs; ++k) {
    // The radiation row is shifted against the weather row because of the repeated row 0;
    // comparing equal indexes would set a weather line against the wrong radiation line.
    const std::size_t r = radiationRowOfWeatherRow(k);
    if (k >= weather.hour.size() || r >= radiation.hour.size() || k >= weather.line.size() ||
        r >= radiation.line.size()) {
      break;
    }
    if (weather.date[k] == radiation.date[r] && weather.hour[k] == radiation.hour[r]) continue;
    disagreeing.add("Warning: Weather.dat " + lineAndHour(weather.line, k, weather.date, weather.hour) +
                    " and SolarRadiation.dat " + lineAndHour(radiation.line, r, radiation.date, radiation.hour) +
                    " give the same forcing row; both files must hold a line for the same hours.");
  }
  // The two kinds stay grouped, each closed by its own count, which makes eight texts at most.
  std::vector<std::string> warnings;
  unfollowed.appendTo(warnings, "lines whose hours do not follow the line before");
  disagreeing.appendTo(warnings, "pairs of Weather.dat and SolarRadiation.dat lines with different hours");
  return warnings;
}

}  // namespace calvora
