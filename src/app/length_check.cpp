/*
 * Tells whether the two forcing records fit together and, when they do not, words the reason as
 * one line of text. The caller asks forcingLengthsAgree first and reports the stop on a mismatch,
 * as runSimulation does. The explanation is joined from pieces that are each a whole sentence with
 * a leading space, or empty where they do not apply. Nothing here changes the inputs; ending the
 * run is left to the caller.
 */
#include "app/length_check.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "inputs/record_layout.h"

namespace calvora {

namespace {

// A file that cannot be opened gives no row; one whose lines all lie outside the dates
// gives only the end-of-file row the reader adds.
std::string missingOrEmpty(const char* file, int32_t rowCount) {
  // Two or more rows give no sentence here; partingText then looks for the place where the files
  // differ.
  if (rowCount == 0) return std::string(" ") + file + " is missing or could not be opened.";
  if (rowCount == 1) return std::string(" ") + file + " has no line for these dates.";
  return "";
}

std::string dateAndHour(const IntSeries& dates, const IntSeries& hours, std::size_t row) {
  return std::to_string(dates[row]) + " hour " + std::to_string(hours[row]);
}

// Where the two files first part: the first line of the run's dates whose date and hour
// differ between them, or the line after which one file ends while the other goes on.
std::string partingText(const WeatherData& weather, const SolarRadiationData& radiation) {
  const auto weatherLines = static_cast<std::size_t>(weatherLineCount(weather));
  const auto radiationLines = static_cast<std::size_t>(radiationLineCount(radiation));
  // A row counts as readable only when its date, hour and line number are all there, since the
  // messages index all three.
  const auto readable = [](const auto& record, std::size_t row) {
    return row < record.date.size() && row < record.hour.size() && row < record.line.size();
  };
  for (std::size_t k = 0; k < std::max(weatherLines, radiationLines); ++k) {
    // k counts lines, while r indexes the radiation record, whose first row is stored twice;
    // comparing both records at k would pair different hours.
    const std::size_t r = radiationRowOfWeatherRow(k);
    const bool inWeather = k < weatherLines && readable(weather, k);
    const bool inRadiation = k < radiationLines && readable(radiation, r);
    if (inWeather && inRadiation) {
      if (weather.date[k] == radiation.date[r] && weather.hour[k] == radiation.hour[r]) continue;
      return " The files part at Weather.dat " + fileLineText(weather.line, k) + ", " +
             dateAndHour(weather.date, weather.hour, k) + ", against SolarRadiation.dat " +
             fileLineText(radiation.line, r) + ", " + dateAndHour(radiation.date, radiation.hour, r) + ".";
    }
    // Weather has a row here and radiation has none. All earlier rows matched, so r - 1 is the
    // last radiation row with a partner.
    if (inWeather) {
      return " SolarRadiation.dat ends after its " + fileLineText(radiation.line, r - 1) + "; Weather.dat goes on at " +
             fileLineText(weather.line, k) + ", " + dateAndHour(weather.date, weather.hour, k) + ".";
    }
    if (inRadiation) {
      return " Weather.dat ends after its " + fileLineText(weather.line, k - 1) + "; SolarRadiation.dat goes on at " +
             fileLineText(radiation.line, r) + ", " + dateAndHour(radiation.date, radiation.hour, r) + ".";
    }
    // Neither record can be read at this row, so no place is named and the rest of the explanation
    // stands alone.
    return "";
  }
  return "";
}

std::string lengthCheckExplanation(const ModelInputs& inputs) {
  const ConfigFile& config = inputs.config;
  const int32_t weatherRows = inputs.weather.rowCount;
  const int32_t radiationRows = inputs.solarRadiation.rowCount;
  // Equal counts are a mismatch too: 48 weather rows call for 49 radiation rows. The parting place
  // is sought only when both counts are above 1, because missingOrEmpty already explains 0 and 1.
  return "The run stops: for the dates " + std::to_string(config.startDate()) + " to " +
         std::to_string(config.endDate()) + " Weather.dat gave " + std::to_string(weatherRows) +
         " rows and SolarRadiation.dat " + std::to_string(radiationRows) +
         " (counted as read, with the copies the reading adds); SolarRadiation.dat must give exactly one row "
         "more than Weather.dat, which it does when both files hold a line for the same hours." +
         missingOrEmpty("Weather.dat", weatherRows) + missingOrEmpty("SolarRadiation.dat", radiationRows) +
         (weatherRows > 1 && radiationRows > 1 ? partingText(inputs.weather, inputs.solarRadiation) : "");
}

}  // namespace

bool forcingLengthsAgree(const ModelInputs& inputs) {
  return forcingLengthsAgree(inputs.weather, inputs.solarRadiation);
}

void reportLengthCheckStop(const ModelInputs& inputs, Reporter& reporter) {
  reporter.logLine("SolarRadiation.dat data entries/rows should be equal totTime param in config");
  reporter.line(lengthCheckExplanation(inputs));
}

}  // namespace calvora
