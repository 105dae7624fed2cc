/*
 * Checks that result tables can be read back, both from a file the program's own writer made and
 * from hand-written text. Malformed text has to end in an InputError whose message names the place
 * of the trouble. errorOf turns that exception into a string, so the bad inputs can be listed in
 * one table.
 */
#include "report/result_matrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "base/input_error.h"
#include "base/number_format.h"
#include "base/result_file.h"
#include "support/program_run.h"
#include "support/recording_reporter.h"

namespace calvora {
namespace {

// Returns "no error" when the text parses. That matches none of the expected messages, so a
// wrongly accepted text fails its case.
std::string errorOf(const std::string& text) {
  try {
    parseResultMatrix(text, "2D_Temperature.csv");
  } catch (const InputError& error) {
    return error.what();
  }
  return "no error";
}

TEST(ResultMatrix, ReadsWhatTheRunWrites) {
  testing::TempFolder folder;
  const double inf = std::numeric_limits<double>::infinity();
  Matrix written = {{0.0, 12.3456789, 1e6, -2.5}, {1.0 / 3.0, -1e-07, 1.234e-05, 123456789.0}, {inf, -inf, 0.0001, 7}};
  Matrix copy = written;
  testing::SilentReporter silent;
  writeResultFile(3, 4, copy, "Temperature", folder.path().string(), silent);

  const ResultMatrix read = readResultMatrix((folder.path() / "2D_Temperature.csv").string());
  ASSERT_EQ(read.rows, 3);
  ASSERT_EQ(read.columns, 4);
  for (int32_t row = 0; row < 3; ++row) {
    for (int32_t column = 0; column < 4; ++column) {
      // The file holds rounded text, so the value expected back is the one that text stands for,
      // not the double that was written. Infinities compare equal here; NaN would not and has its
      // own test.
      const double expected = std::strtod(numberText(written[row][column]).c_str(), nullptr);
      EXPECT_EQ(read.at(row, column), expected) << row << "," << column;
    }
  }
}

TEST(ResultMatrix, ReadsNotANumberAndLooseLineEnds) {
  // Row 1 ends in a comma and CRLF, row 2 has no closing comma, and row 3 has a blank before a
  // value and no line end.
  const ResultMatrix matrix = parseResultMatrix("nan,-nan,\r\n1,2\n3, 4,", "file");
  ASSERT_EQ(matrix.rows, 3);
  ASSERT_EQ(matrix.columns, 2);
  EXPECT_TRUE(std::isnan(matrix.at(0, 0)));
  EXPECT_TRUE(std::isnan(matrix.at(0, 1)));
  EXPECT_EQ(matrix.at(1, 1), 2.0);
  EXPECT_EQ(matrix.at(2, 1), 4.0);
}

TEST(ResultMatrix, BadTextNamesFileRowAndValue) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"1,2,\n1,\n", "2D_Temperature.csv, row 2: 1 values, but row 1 has 2"},
      {"1,2,\n3,4,5,\n", "row 2: 3 values, but row 1 has 2"},
      {"1,2,\n\n", "row 2: 0 values, but row 1 has 2"},
      {"1,x7,\n", "row 1, value 2: \"x7\" is not a number"},
      {"1,2,\n3,,4,\n", "row 2, value 2: the field is empty"},
      {"1;2;\n", "row 1, value 1: \";2;\" follows the number where a comma belongs"},
      {"1,1e999,\n", "row 1, value 2: \"1e999\" is outside the range of a double"},
      {"", "2D_Temperature.csv holds no values"},
      {"\n\n", "2D_Temperature.csv holds no values"},
  };
  for (const auto& c : cases) EXPECT_NE(errorOf(c.text).find(c.message), std::string::npos) << errorOf(c.text);
}

TEST(ResultMatrix, MissingFileIsReported) {
  testing::TempFolder folder;
  const std::string path = (folder.path() / "2D_EnergyFlux.csv").string();
  try {
    readResultMatrix(path);
    // FAIL returns from the test instead of throwing, so the catch below cannot hide it.
    FAIL() << "no error";
  } catch (const InputError& error) {
    EXPECT_EQ(std::string(error.what()), "cannot open " + path + ".");
  }
}

}  // namespace
}  // namespace calvora
