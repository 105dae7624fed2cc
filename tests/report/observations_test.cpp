/*
 * Checks how observation files are parsed and how bad ones are refused. Text is handed straight to
 * parseObservations, and the results are compared field by field or, for refusals, by the whole
 * message of the InputError. Only the missing-file case goes through readObservations and the file
 * system. The messages are compared word for word, so rewording one in the parser means changing
 * it here too.
 */
#include "report/observations.h"

#include <gtest/gtest.h>

#include "base/input_error.h"
#include "support/program_run.h"

namespace calvora {
namespace {

// Turns the outcome into a string, so that accepted and refused texts can be compared alike. Only
// InputError is caught; another exception escapes and fails the test.
std::string errorOf(const std::string& text) {
  try {
    parseObservations(text, "obs.csv");
  } catch (const InputError& error) {
    return error.what();
  }
  return "no error";
}

TEST(Observations, ReadsLoggerFilesAsSpreadsheetsWriteThem) {
  // Byte-order mark, header in capitals, comments, blank lines, CR LF, spaces and a trailing comma.
  const std::vector<Observation> read = parseObservations(
      "\xEF\xBB\xBF# logger export\r\nDistance, Date,Hour ,Temperature\r\n\r\n500,20260715,7,13.25\r\n"
      "  # a comment line\n 1e3 , 20260716 , 23 , -0.5 ,\n\n",
      "obs.csv");
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[0].distance, 500);
  EXPECT_EQ(read[0].date, 20260715);
  EXPECT_EQ(read[0].hour, 7);
  EXPECT_EQ(read[0].temperature, 13.25);
  // Lines are counted as they stand in the file: comment, header and blank line are 1 to 3, so the
  // first observation is on 4. The comment on 5 puts the second on 6.
  EXPECT_EQ(read[0].line, 4);
  EXPECT_EQ(read[1].distance, 1000);
  EXPECT_EQ(read[1].date, 20260716);
  EXPECT_EQ(read[1].hour, 23);
  EXPECT_EQ(read[1].temperature, -0.5);
  EXPECT_EQ(read[1].line, 6);
}

// A single comma at the end of a line adds no field, so "500,20260715,7," has 3 fields, while "7,
// ," has a fourth that is empty. The text 1e999 is too large for a double and is refused as no
// number, whereas nan is read and then refused as not finite.
TEST(Observations, BadLinesAreRefusedWithTheirNumberAndReason) {
  const std::string header = "distance,date,hour,temperature\n";
  const struct {
    std::string text;
    std::string message;
  } cases[] = {
      {"", "obs.csv is empty: it needs the header distance,date,hour,temperature and observations."},
      {"# only a comment\n" + header, "obs.csv holds no observations, only its header."},
      {"500,20260715,7,13.2\n",
       "obs.csv line 1: the header reads \"500,20260715,7,13.2\"; an observation file starts with the header "
       "distance,date,hour,temperature."},
      {"distance,hour,date,temperature\n1,2,3,4\n",
       "obs.csv line 1: the header reads \"distance,hour,date,temperature\"; an observation file starts with the "
       "header distance,date,hour,temperature."},
      {header + "500,20260715,7\n",
       "obs.csv line 2: 3 fields, but an observation has four: distance,date,hour,temperature."},
      {header + "1,20260715,7,13\n500,20260715,7,13.2,4\n",
       "obs.csv line 3: 5 fields, but an observation has four: distance,date,hour,temperature."},
      {header + "5oo,20260715,7,13.2\n", "obs.csv line 2: column 1 (distance) \"5oo\" is not a number."},
      {header + "500,20260715,7,\n",
       "obs.csv line 2: 3 fields, but an observation has four: distance,date,hour,temperature."},
      {header + "500,20260715,7, ,\n", "obs.csv line 2: column 4 (temperature) is empty."},
      {header + "500,20260715,7,nan\n", "obs.csv line 2: column 4 (temperature) \"nan\" is not a finite number."},
      {header + "500,20260715,7,1e999\n", "obs.csv line 2: column 4 (temperature) \"1e999\" is not a number."},
      {header + "500,20260231,7,13.2\n", "obs.csv line 2: column 2 (date) \"20260231\" is not a date YYYYMMDD."},
      {header + "500,2026-07-15,7,13.2\n", "obs.csv line 2: column 2 (date) \"2026-07-15\" is not a date YYYYMMDD."},
      {header + "500,260715,7,13.2\n", "obs.csv line 2: column 2 (date) \"260715\" is not a date YYYYMMDD."},
      {header + "500,20260715,24,13.2\n", "obs.csv line 2: column 3 (hour) \"24\" is not a whole hour from 0 to 23."},
      {header + "500,20260715,7.5,13.2\n", "obs.csv line 2: column 3 (hour) \"7.5\" is not a whole hour from 0 to 23."},
      {header + "500,20260715,-1,13.2\n", "obs.csv line 2: column 3 (hour) \"-1\" is not a whole hour from 0 to 23."},
  };
  for (const auto& c : cases) EXPECT_EQ(errorOf(c.text), c.message) << c.text;
}

// 2100 divides by 100 but not by 400, so it has no 29 February; 2000 divides by 400 and has one.
// Month 13 and day 0 are refused too.
TEST(Observations, CalendarDaysOnly) {
  const std::string header = "distance,date,hour,temperature\n";
  EXPECT_EQ(errorOf(header + "1,20280229,0,1\n"), "no error");  // a leap year
  EXPECT_NE(errorOf(header + "1,20270229,0,1\n"), "no error");
  EXPECT_NE(errorOf(header + "1,21000229,0,1\n"), "no error");  // a century that is no leap year
  EXPECT_EQ(errorOf(header + "1,20000229,0,1\n"), "no error");
  EXPECT_NE(errorOf(header + "1,20261301,0,1\n"), "no error");
  EXPECT_NE(errorOf(header + "1,20260700,0,1\n"), "no error");
}

TEST(Observations, AMissingFileIsNamed) {
  testing::TempFolder folder;
  // Nothing creates none.csv, so opening it has to fail.
  const std::string path = (folder.path() / "none.csv").string();
  try {
    readObservations(path);
    FAIL() << "no error";
  } catch (const InputError& error) {
    EXPECT_EQ(std::string(error.what()), "cannot open the observation file " + path + ".");
  }
}

}  // namespace
}  // namespace calvora
