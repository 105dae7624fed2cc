/*
 * Checks how the text of a terrain grid becomes a DemData record. Each case writes its text to
 * DEM.txt, reads it through readDemFileAt and compares the record, the console or the refusal. The
 * text is six pairs of a word and a number, then cell values that fill the grid row by row.
 * Reading stops at the first item that is not the number expected there, and what was read before
 * it stands. Counts that are negative, or too large for the length of the text, raise InputError
 * instead.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/input_error.h"
#include "inputs/reader_fixture.h"
#include "inputs/readers.h"

namespace calvora {
namespace {

using testing::ReaderTest;

const std::string kHeader3x2 =
    "ncols 3\nnrows 2\nxllcorner 2650000.5\nyllcorner 1210000\ncellsize 50\nNODATA_value -9999\n";

TEST_F(ReaderTest, DemHeaderAndGridOnOneLine) {
  const DemData dem = readDemFileAt(fixture("DEM.txt", kHeader3x2 + "1 2 3 4 5 6\n"), reporter());
  EXPECT_EQ(dem.columnCount, 3);
  EXPECT_EQ(dem.rowCount, 2);
  EXPECT_EQ(dem.cellSize, 50.0);
  EXPECT_EQ(dem.noDataValue, -9999.0);
  EXPECT_EQ(dem.grid, (Matrix{{1, 2, 3}, {4, 5, 6}}));
  EXPECT_EQ(console(), "Reading DEM.txt file\n\n");
}

TEST_F(ReaderTest, DemCornerPairsAreReadPast) {
  // The corner values are read as numbers and not kept: the cell size and the no-data
  // value come after them, and a corner that does not read stops the rest.
  const DemData dem = readDemFileAt(fixture("DEM.txt", "a 2 a 1 xllcorner 7 yllcorner 8 a 50 a -1 3 4"), reporter());
  EXPECT_EQ(dem.cellSize, 50.0);
  EXPECT_EQ(dem.noDataValue, -1.0);
  EXPECT_EQ(dem.grid, (Matrix{{3, 4}}));

  // The counts 2 and 1 come before the corner that fails, so a grid of one row and two columns is
  // still made. Its cells hold 0 because the 3 and the 4 are not reached.
  const DemData stopped =
      readDemFileAt(fixture("DEM.txt", "a 2 a 1 xllcorner x yllcorner 8 a 50 a -1 3 4"), reporter());
  EXPECT_EQ(stopped.columnCount, 2);
  EXPECT_EQ(stopped.rowCount, 1);
  EXPECT_EQ(stopped.cellSize, 0.0);
  EXPECT_EQ(stopped.noDataValue, 0.0);
  EXPECT_EQ(stopped.grid, (Matrix{{0, 0}}));
}

struct DemCase {
  const char* name;
  std::string content;
  Matrix grid;
};

TEST_F(ReaderTest, DemGridCases) {
  // The header alone fixes the grid size. In "1.5 2 x 4 5 6" the x stops the reading at the third
  // cell, so that cell and the three after it take the 2. With no value to repeat, the cells are
  // 0. The 10 by 10 case asks for 100 cells from 27 characters and is still accepted.
  const DemCase cases[] = {
      {"line breaks and tabs are white space", kHeader3x2 + "1\t2\r\n3\n\n4 5\r\n6", {{1, 2, 3}, {4, 5, 6}}},
      {"a missing last value repeats the one before", kHeader3x2 + "1 2 3\n4 5\n", {{1, 2, 3}, {4, 5, 5}}},
      {"an item that is not a number ends the reading", kHeader3x2 + "1.5 2 x 4 5 6", {{1.5, 2, 2}, {2, 2, 2}}},
      {"no values at all", kHeader3x2, {{0, 0, 0}, {0, 0, 0}}},
      {"more cells than characters in a small grid", "a 10 a 10 a 0 a 0 a 1 a 0 4", Matrix(10, Series(10, 4.0))},
      {"any header words", "a 2 a 1 a 0 a 0 a 1 a 0 7e1 -3", {{70, -3}}},
      {"surplus values are not read", "a 1 a 1 a 0 a 0 a 1 a 0 7 8 9", {{7}}},
  };
  for (const DemCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(readDemFileAt(fixture("DEM.txt", c.content), reporter()).grid, c.grid);
  }
}

TEST_F(ReaderTest, DemHeaderValueThatDoesNotReadStopsTheRest) {
  // "3.5" reads 3 and leaves ".5", which becomes the next header word; the row count
  // then meets the word "nrows", fails, and every later item stays unread.
  const DemData dem = readDemFileAt(fixture("DEM.txt", "ncols 3.5\nnrows 2\ncellsize 50\n1 2 3 4 5 6\n"), reporter());
  EXPECT_EQ(dem.columnCount, 3);
  EXPECT_EQ(dem.rowCount, 0);
  EXPECT_EQ(dem.cellSize, 0.0);
  EXPECT_TRUE(dem.grid.empty());

  const DemData empty = readDemFileAt(fixture("DEM.txt", ""), reporter());
  EXPECT_EQ(empty.rowCount, 0);
  EXPECT_EQ(empty.columnCount, 0);
}

TEST_F(ReaderTest, DemHeaderWithImpossibleCountsIsRefused) {
  // 99999999999 does not fit the row count and becomes 2147483647, which is refused although 0
  // columns would make no cells. The messages quote the length of the text, so editing a text
  // changes its message.
  const std::pair<const char*, const char*> cases[] = {
      {"ncols 3 nrows -2 x 0 y 0 c 1 n 0 1 2 3", "DEM.txt gives -2 rows and 3 columns in its header; neither count may be negative."},
      {"ncols -1 nrows 0 x 0 y 0 c 1 n 0", "DEM.txt gives 0 rows and -1 columns in its header; neither count may be negative."},
      {"ncols 100000 nrows 100000 x 0 y 0 c 1 n 0 1 2",
       "DEM.txt gives 100000 rows and 100000 columns in its header, more than its 45 characters can hold."},
      {"ncols 0 nrows 99999999999 x 0 y 0 c 1 n 0",
       "DEM.txt gives 2147483647 rows and 0 columns in its header, more than its 41 characters can hold."},
  };
  for (const auto& [content, message] : cases) {
    SCOPED_TRACE(content);
    try {
      readDemFileAt(fixture("DEM.txt", content), reporter());
      // Reached when the read returns without a refusal; the failure is recorded and the loop goes
      // on to the next case.
      ADD_FAILURE() << "no InputError";
    } catch (const InputError& error) {
      EXPECT_EQ(std::string(error.what()), message);
    }
  }
}

}  // namespace
}  // namespace calvora
