/*
 * Checks the warnings for configurations that parse but probably do not mean what was written.
 * configWith exchanges one piece of a valid configuration, the result is parsed, and the complete
 * list of warnings is compared, so a surplus warning fails as much as a missing one. The first
 * table covers the value texts, the second the attribute names and their number. The last test
 * passes the warnings on to a reporter that records console and log.
 */
#include "markup/config_warnings.h"

#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

#include "support/recording_reporter.h"

namespace calvora {
namespace {

// Replaces the first occurrence only; an empty from leaves the valid configuration unchanged. A
// from that does not occur makes replace throw std::out_of_range, so a misspelt case cannot pass
// as an unchanged configuration.
std::string configWith(const std::string& from, const std::string& to) {
  std::string text =
      "<Calvora>\n"
      "  <Inputs folder=\"in\"/>\n"
      "  <Outputs folder=\"out\"/>\n"
      "  <Temporal_Domain start=\"20260715\" end=\"20260715\" unused=\"x\" startHour=\"0\" shadingMethod=\"1\" "
      "initialTemperature=\"14.0\" shadowOffset=\"0.1\" roughness=\"0.035\" extinctionPath=\"8.0\"/>\n"
      "  <Shading_inputs latitude=\"47.2\" longitude=\"8.3\" unused1=\"a\" unused2=\"0\" timeZone=\" 2\" "
      "nodes=\"2000\" methodology=\"1.9\" unused3=\"0\" timeSteps=\"24\" sensibleHeat=\"1\"/>\n"
      "  <Unsteady_inputs distanceStep=\"100\" timeStep=\"5e0\"/>\n"
      "</Calvora>\n";
  if (!from.empty()) text.replace(text.find(from), from.size(), to);
  return text;
}

// Text in unused positions, blanks before a number and a real methodology code read
// as written: no warning for the valid configuration.
TEST(ConfigWarnings, NamesTheElementThePositionAndWhatWasRead) {
  // Whether a text draws a warning depends on how its setting is read: 24.5 does for the time
  // steps, which are read as the integer 24, while the methodology 1.9 and the time step 5e0 are
  // read whole as real numbers. In "47,2" the reading stops at the comma and gives 47. An empty
  // value is warned about because it silently becomes 0.
  const struct {
    std::string from, to;
    std::vector<std::string> warnings;
  } cases[] = {
      {"", "", {}},
      {"latitude=\"47.2\"", "latitude=\"47,2\"",
       {"Warning: configuration element Shading_inputs, attribute 1 (latitude, the latitude) holds \"47,2\", "
        "which reads as 47."}},
      {"timeSteps=\"24\"", "timeSteps=\"24.5\"",
       {"Warning: configuration element Shading_inputs, attribute 9 (timeSteps, the number of time steps) holds "
        "\"24.5\", which reads as 24."}},
      {"roughness=\"0.035\"", "roughness=\"\"",
       {"Warning: configuration element Temporal_Domain, attribute 8 (roughness, the roughness) holds \"\", which "
        "reads as 0."}},
      {"start=\"20260715\"", "start=20260715",
       {"Warning: configuration element Temporal_Domain, attribute 1 (start, the start date): the value is written "
        "without double quotes and reads as \"20260715\"; every later attribute of the element is shifted. Write "
        "every value in double quotes."}},
      {"timeStep=\"5e0\"", "timeStep=5.5",
       {"Warning: configuration element Unsteady_inputs, attribute 2 (timeStep, the unsteady time step): the value "
        "is written without double quotes and reads as \"5\"; every later attribute of the element is shifted. "
        "Write every value in double quotes."}},
  };
  for (const auto& c : cases) {
    // Shows the replaced text with a failure, since all cases share the same expectation below.
    SCOPED_TRACE(c.to);
    // The console stream receives only the messages of the section search, and these cases keep
    // all sections, so nothing is printed.
    EXPECT_EQ(configurationWarnings(ConfigFile::parseText(configWith(c.from, c.to), std::cout)), c.warnings);
  }
}

// Positions decide: a name that belongs to another position, a missing and an extra
// attribute are read as before and warned about with both names.
TEST(ConfigWarnings, NamesOfOtherPositionsMissingAndExtraAttributesAreSaid) {
  // Exchanging two names gives two warnings, one for each position, because each is judged on its
  // own. The leading blank in the case of the missing timeStep is removed along with the
  // attribute. The extra dt is named by its position, 3, and by its own name, as the table has no
  // row for it.
  const struct {
    std::string from, to;
    std::vector<std::string> warnings;
  } cases[] = {
      {"initialTemperature=\"14.0\" shadowOffset=\"0.1\" roughness=\"0.035\"",
       "roughness=\"0.035\" shadowOffset=\"0.1\" initialTemperature=\"14.0\"",
       {"Warning: configuration element Temporal_Domain, attribute 6 is named roughness, the name of attribute 8 "
        "(the roughness); attributes are read by position, so its value is read as the initial water temperature "
        "(expected name initialTemperature).",
        "Warning: configuration element Temporal_Domain, attribute 8 is named initialTemperature, the name of "
        "attribute 6 (the initial water temperature); attributes are read by position, so its value is read as the "
        "roughness (expected name roughness)."}},
      {" timeStep=\"5e0\"", "",
       {"Warning: configuration element Unsteady_inputs, attribute 2 (timeStep, the unsteady time step) is missing; "
        "it reads as the text \"end\" (0 as a number)."}},
      {"timeStep=\"5e0\"", "timeStep=\"5e0\" dt=\"2\"",
       {"Warning: configuration element Unsteady_inputs, attribute 3 (dt) is not read: the element has 2 "
        "attributes."}},
      // A name of no other position is the writer's own.
      {"roughness=\"0.035\"", "manning=\"0.035\"", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.to);
    EXPECT_EQ(configurationWarnings(ConfigFile::parseText(configWith(c.from, c.to), std::cout)), c.warnings);
  }
}

// Every warning is one line on the console and in the log, in the order found.
TEST(ConfigWarnings, ReportWritesEachWarningAsOneLineOnBoth) {
  // Two faults in one element, at attributes 9 and 10, fix the order of the warnings. The unquoted
  // value belongs to the last attribute, so no later one is affected.
  const ConfigFile config =
      ConfigFile::parseText(configWith("timeSteps=\"24\" sensibleHeat=\"1\"", "timeSteps=\"24.5\" sensibleHeat=1"), std::cout);
  testing::RecordingReporter reporter;
  reportConfigurationWarnings(config, reporter);
  const std::vector<std::string> expected = configurationWarnings(config);
  // Stops here if the number is wrong, because expected[0] and expected[1] are read below.
  ASSERT_EQ(expected.size(), 2u);
  // Each warning must arrive as a separate line without its newline, while the two texts below
  // include it.
  EXPECT_EQ(reporter.lines, expected);
  EXPECT_EQ(reporter.consoleText, expected[0] + "\n" + expected[1] + "\n");
  EXPECT_EQ(reporter.logContents, reporter.consoleText);
}

}  // namespace
}  // namespace calvora
