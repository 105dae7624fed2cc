/*
 * Checks the test on forcing row counts and the message for a failed one, using inputs that carry
 * only a configuration and two row counts. Each case in the table goes first to
 * forcingLengthsAgree; the ones that disagree go on to reportLengthCheckStop, whose console and
 * log texts are compared whole with text built from the same counts.
 */
#include "app/length_check.h"

#include <gtest/gtest.h>

#include <iostream>
#include <string>

#include "support/recording_reporter.h"

namespace calvora {
namespace {

// Sets the row counts directly and leaves the series empty, so the counts need not match any
// stored rows. The two dates in the configuration are the ones the expected explanation quotes.
ModelInputs inputsWithRows(int32_t weatherRows, int32_t radiationRows) {
  ModelInputs inputs{ConfigFile::parseText("<Run>\n  <Inputs folder=\"in\"/>\n  <Outputs folder=\"out\"/>\n"
                                           "  <Temporal_Domain a=\"20260714\" b=\"20260715\"/>\n"
                                           "  <Shading_inputs a=\"0\"/>\n  <Unsteady_inputs a=\"1\"/>\n</Run>\n",
                                           std::cout),
                     {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}};
  inputs.weather.rowCount = weatherRows;
  inputs.solarRadiation.rowCount = radiationRows;
  return inputs;
}

// The stop keeps the legacy line in the log only; the explanation is one line on both and
// names the file that is missing or gave no line for the dates.
TEST(LengthCheck, StopReportsTheLegacyLineInTheLogAndWhatWasFoundOnBoth) {
  const std::string legacy = "SolarRadiation.dat data entries/rows should be equal totTime param in config\n";
  const std::string rule =
      " (counted as read, with the copies the reading adds); SolarRadiation.dat must give exactly one row more "
      "than Weather.dat, which it does when both files hold a line for the same hours.";
  // The counts select the ending: 0 rows reads as a missing file, 1 row as a file without a line
  // for the dates. With 49 and 49 both files gave lines, so nothing follows the rule; 49 and 50
  // agree because 50 = 49 + 1.
  const struct {
    int32_t weatherRows, radiationRows;
    bool agree;
    std::string found;  // the explanation's end after the rule
  } cases[] = {
      {49, 50, true, ""},
      {49, 49, false, ""},
      {0, 50, false, " Weather.dat is missing or could not be opened."},
      {49, 1, false, " SolarRadiation.dat has no line for these dates."},
      {1, 0, false, " Weather.dat has no line for these dates. SolarRadiation.dat is missing or could not be opened."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.weatherRows) + " " + std::to_string(c.radiationRows));
    const ModelInputs inputs = inputsWithRows(c.weatherRows, c.radiationRows);
    EXPECT_EQ(forcingLengthsAgree(inputs), c.agree);
    if (c.agree) continue;
    // A new reporter for each case keeps the text of earlier cases out of the exact comparisons
    // below.
    testing::RecordingReporter reporter;
    reportLengthCheckStop(inputs, reporter);
    const std::string explanation = "The run stops: for the dates 20260714 to 20260715 Weather.dat gave " +
                                    std::to_string(c.weatherRows) + " rows and SolarRadiation.dat " +
                                    std::to_string(c.radiationRows) + rule + c.found + "\n";
    EXPECT_EQ(reporter.consoleText, explanation);
    EXPECT_EQ(reporter.logContents, legacy + explanation);
  }
}

}  // namespace
}  // namespace calvora
