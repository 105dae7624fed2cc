#include "app/length_check.h"

#include <cstdint>
#include <string>

#include "inputs/record_layout.h"

namespace calvora {

namespace {

// A file that cannot be opened gives no row; one whose lines all lie outside the dates
// gives only the end-of-file row the reader adds.
std::string missingOrEmpty(const char* file, int32_t rowCount) {
  if (rowCount == 0) return std::string(" ") + file + " is missing or could not be opened.";
  if (rowCount == 1) return std::string(" ") + file + " has no line for these dates.";
  return "";
}

std::string lengthCheckExplanation(const ModelInputs& inputs) {
  const ConfigFile& config = inputs.config;
  const int32_t weatherRows = inputs.weather.rowCount;
  const int32_t radiationRows = inputs.solarRadiation.rowCount;
  return "The run stops: for the dates " + std::to_string(config.startDate()) + " to " +
         std::to_string(config.endDate()) + " Weather.dat gave " + std::to_string(weatherRows) +
         " rows and SolarRadiation.dat " + std::to_string(radiationRows) +
         " (counted as read, with the copies the reading adds); SolarRadiation.dat must give exactly one row "
         "more than Weather.dat, which it does when both files hold a line for the same hours." +
         missingOrEmpty("Weather.dat", weatherRows) + missingOrEmpty("SolarRadiation.dat", radiationRows);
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
