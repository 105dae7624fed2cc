#include "sun/terrain_grid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <optional>

#include "base/input_error.h"
#include "support/recording_reporter.h"

namespace calvora {
namespace {

constexpr double kNoData = -9999.0;

DemData demOf(Matrix grid, double cellSize = 1.0) {
  DemData dem;
  dem.rowCount = static_cast<int32_t>(grid.size());
  dem.columnCount = grid.empty() ? 0 : static_cast<int32_t>(grid[0].size());
  dem.cellSize = cellSize;
  dem.noDataValue = kNoData;
  dem.grid = std::move(grid);
  return dem;
}

TerrainGrid quietTerrain(const DemData& dem) {
  testing::SilentReporter silent;
  return TerrainGrid(dem, silent);
}

constexpr const char* kBothMessages = "\n  Calculating Slope and Aspect\n\n  Slope and Aspect Calculation Complete\n\n";

TEST(TerrainGrid, SouthFacingGridOfThreeByThree) {
  const TerrainGrid terrain = quietTerrain(demOf({{2, 2, 2}, {1, 1, 1}, {0, 0, 0}}));
  EXPECT_EQ(terrain.rowCount, 3);
  EXPECT_EQ(terrain.columnCount, 3);
  ASSERT_EQ(terrain.slope.size(), 9u);
  ASSERT_EQ(terrain.aspect.size(), 9u);
  // Centre: A = 1, B = 0.
  EXPECT_EQ(terrain.slope[4], 0.7853981633974483);
  EXPECT_EQ(terrain.aspect[4], 3.1415925999999996);
  // Top left sees only its right, lower and lower-right neighbours: A = 0.375, B = -0.125.
  EXPECT_DOUBLE_EQ(terrain.slope[0], 0.3764348721483621);
  EXPECT_DOUBLE_EQ(terrain.aspect[0], 2.819842045603357);
  EXPECT_DOUBLE_EQ(terrain.slope[0], std::atan(std::sqrt(0.125 * 0.125 + 0.375 * 0.375)));
  // Top right mirrors it: B = +0.125, the aspect swings the other way about south.
  EXPECT_DOUBLE_EQ(terrain.slope[2], terrain.slope[0]);
  EXPECT_NEAR(terrain.aspect[2] - 3.1415926, 3.1415926 - terrain.aspect[0], 1e-12);
  // Middle of the left edge: A = 0.75, B = 0.
  EXPECT_DOUBLE_EQ(terrain.slope[3], std::atan(0.75));
  EXPECT_DOUBLE_EQ(terrain.aspect[3], 3.1415926);
}

TEST(TerrainGrid, GradientsAreDividedByTheCellSize) {
  const TerrainGrid terrain = quietTerrain(demOf({{2, 2, 2}, {1, 1, 1}, {0, 0, 0}}, 4.0));
  EXPECT_DOUBLE_EQ(terrain.slope[4], std::atan(0.25));
  EXPECT_EQ(terrain.aspect[4], 3.1415925999999996);
}

TEST(TerrainGrid, NorthFacingGridPointsNorth) {
  const TerrainGrid terrain = quietTerrain(demOf({{0, 0, 0}, {1, 1, 1}, {2, 2, 2}}));
  EXPECT_EQ(terrain.slope[4], 0.7853981633974483);
  EXPECT_DOUBLE_EQ(terrain.aspect[4], 4.7123889 + 1.5707963);
}

TEST(TerrainGrid, CellsAreStoredRowAfterRow) {
  // Two rows of three; element 4 is row 1, column 1, with no row below it:
  // A = 4 x 0.125 + 4 x 0.25 + 4 x 0.125 = 2, B = -4 x 0.125 + 4 x 0.125 + 1 x 0.25 + 1 x 0.25 = 0.5.
  const TerrainGrid terrain = quietTerrain(demOf({{5, 5, 5}, {0, 1, 2}}));
  ASSERT_EQ(terrain.slope.size(), 6u);
  EXPECT_DOUBLE_EQ(terrain.slope[4], std::atan(std::sqrt(0.5 * 0.5 + 2.0 * 2.0)));
  EXPECT_DOUBLE_EQ(terrain.aspect[4], (std::atan(0.25) + 4.7123889) - 1.5707963);
  // Element 1 (row 0, column 1), no row above: A = 5 x 0.125 + 4 x 0.25 + 3 x 0.125 = 2,
  // B = 5 x 0.125 - 3 x 0.125 = 0.25.
  EXPECT_DOUBLE_EQ(terrain.slope[1], std::atan(std::sqrt(0.25 * 0.25 + 2.0 * 2.0)));
  EXPECT_DOUBLE_EQ(terrain.aspect[1], (std::atan(0.125) + 4.7123889) - 1.5707963);
}

TEST(TerrainGrid, FlatGridHasNoSlopeAndNoAspect) {
  const TerrainGrid terrain = quietTerrain(demOf(Matrix(4, Series(5, 312.5)), 30.0));
  ASSERT_EQ(terrain.slope.size(), 20u);
  for (size_t cell = 0; cell < 20; ++cell) {
    EXPECT_EQ(terrain.slope[cell], 0.0) << cell;
    EXPECT_EQ(terrain.aspect[cell], 0.0) << cell;
  }
}

TEST(TerrainGrid, NoDataCellsKeepNoDataAndDropOutOfTheirNeighbours) {
  // One row: the middle cell has only one neighbour, the eastward or westward one.
  const TerrainGrid east = quietTerrain(demOf({{kNoData, 5, 8}}));
  EXPECT_EQ(east.slope[0], kNoData);
  EXPECT_EQ(east.aspect[0], kNoData);
  EXPECT_DOUBLE_EQ(east.slope[1], std::atan(0.75));
  EXPECT_EQ(east.aspect[1], 6.283185226794896);  // A = 0, B > 0
  const TerrainGrid west = quietTerrain(demOf({{8, 5, kNoData}}));
  EXPECT_DOUBLE_EQ(west.slope[1], std::atan(0.75));
  EXPECT_EQ(west.aspect[1], 3.141592573205103);  // A = 0, B < 0
  EXPECT_EQ(west.slope[2], kNoData);
  EXPECT_EQ(west.aspect[2], kNoData);
}

TEST(TerrainGrid, NoDataNeighbourIsLeftOutWithoutRescaling) {
  // The centre of the south-facing grid without its upper neighbour: A = 1 - 0.25.
  const TerrainGrid terrain = quietTerrain(demOf({{2, kNoData, 2}, {1, 1, 1}, {0, 0, 0}}));
  EXPECT_DOUBLE_EQ(terrain.slope[4], std::atan(0.75));
  EXPECT_EQ(terrain.slope[1], kNoData);
}

TEST(TerrainGrid, GradientsBelowTheCutOffCountAsZero) {
  // A tilt of 1e-8 per cell gives gradients of 1e-8: both count as 0.
  const TerrainGrid tilted = quietTerrain(demOf({{2e-8, 3e-8, 4e-8}, {1e-8, 2e-8, 3e-8}, {0, 1e-8, 2e-8}}));
  for (size_t cell = 0; cell < 9; ++cell) {
    EXPECT_EQ(tilted.slope[cell], 0.0) << cell;
    EXPECT_EQ(tilted.aspect[cell], 0.0) << cell;
  }
  // 1e-6 per cell stays: A = B = 1e-6 at the centre.
  const TerrainGrid steeper = quietTerrain(demOf({{2e-6, 3e-6, 4e-6}, {1e-6, 2e-6, 3e-6}, {0, 1e-6, 2e-6}}));
  EXPECT_NEAR(steeper.slope[4], std::sqrt(2.0) * 1e-6, 1e-12);
  EXPECT_NEAR(steeper.aspect[4], (std::atan(1.0) + 4.7123889) - 1.5707963, 1e-9);
  // Only the eastward gradient below the cut-off: A = 1e-6, B = 0 gives the southward value.
  const TerrainGrid south = quietTerrain(demOf({{2e-6, 2e-6 + 1e-8}, {1e-6, 1e-6 + 1e-8}, {0, 1e-8}}));
  EXPECT_DOUBLE_EQ(south.aspect[2], 3.1415926);
}

// The two messages go to the console only, never to the run log.
TEST(TerrainGrid, ReportsItsTwoMessagesOnTheConsole) {
  testing::RecordingReporter reporter;
  const TerrainGrid terrain(demOf({{1, 2}, {3, 4}}), reporter);
  EXPECT_EQ(reporter.consoleText, kBothMessages);
  EXPECT_EQ(reporter.logContents, "");
}

TEST(TerrainGrid, EmptyGridGivesEmptySeriesAndBothMessages) {
  testing::RecordingReporter reporter;
  const TerrainGrid terrain{DemData{}, reporter};
  EXPECT_EQ(reporter.consoleText, kBothMessages);
  EXPECT_EQ(reporter.logContents, "");
  EXPECT_TRUE(terrain.slope.empty());
  EXPECT_TRUE(terrain.aspect.empty());
}

TEST(TerrainGrid, GridThatDisagreesWithItsCountsIsRefused) {
  testing::RecordingReporter reporter;
  DemData dem = demOf({{1, 2}, {3, 4}});
  dem.columnCount = 3;
  EXPECT_THROW((TerrainGrid{dem, reporter}), InputError);
  dem = demOf({{1, 2}, {3, 4}});
  dem.rowCount = 3;
  EXPECT_THROW((TerrainGrid{dem, reporter}), InputError);
  EXPECT_EQ(reporter.consoleText, "");  // refused before the pass over the grid
}

// A 2 x 3 grid: 1-based rows and columns, truncated toward zero after the 1 is taken
// off (so 0.5 is still the first row), row-major.
TEST(TerrainCellIndex, OneBasedTruncatedRowMajorAndNothingOutsideTheGrid) {
  struct Case {
    double row, column;
    std::optional<std::size_t> index;
  };
  const Case cases[] = {
      {1.0, 1.0, 0},           {2.0, 3.0, 5},           {2.9, 1.0, 3},           {0.5, 1.0, 0},
      {3.0, 1.0, std::nullopt}, {1.0, 4.0, std::nullopt}, {0.0, 1.0, std::nullopt}, {1.0, -2.0, std::nullopt},
      {1e300, 1.0, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(terrainCellIndex(c.row, c.column, 2, 3), c.index) << c.row << ", " << c.column;
}

}  // namespace
}  // namespace calvora
