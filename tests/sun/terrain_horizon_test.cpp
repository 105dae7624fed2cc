#include "sun/terrain_horizon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "support/recording_reporter.h"

namespace calvora {
namespace {

constexpr double kDegree = std::numbers::pi / 180.0;

// A 9 x 9 grid of 100 m cells at 200 m, with a ridge of 300 m along its first row (the
// northern edge) and one no-data cell on the way east.
TerrainGrid ridgeGrid() {
  DemData dem;
  dem.rowCount = 9;
  dem.columnCount = 9;
  dem.cellSize = 100.0;
  dem.noDataValue = -9999.0;
  dem.grid.assign(9, Series(9, 200.0));
  dem.grid[0].assign(9, 300.0);
  dem.grid[4][6] = -9999.0;
  testing::SilentReporter quiet;
  return TerrainGrid(dem, quiet);
}

// Geometry by hand from the centre cell (row 4, column 4): the ridge stands 100 m higher
// 400 m to the north (atan(100 / 400)); the other directions over flat ground see 0.
TEST(TerrainHorizon, RidgeToTheNorthAndFlatGroundElsewhere) {
  const TerrainHorizon h = terrainHorizon(ridgeGrid(), 4, 4);
  ASSERT_EQ(h.angles.size(), kHorizonDirections);
  EXPECT_NEAR(h.toward(0.0), std::atan(100.0 / 400.0), 1e-12);
  EXPECT_NEAR(h.toward(2.0 * std::numbers::pi), std::atan(100.0 / 400.0), 1e-12);
  for (double azimuth : {90.0, 180.0, 270.0}) EXPECT_EQ(h.toward(azimuth * kDegree), 0.0) << azimuth;
  // Half-way between two directions, the mean of their horizons.
  EXPECT_NEAR(h.toward(5.0 * kDegree), 0.5 * (h.angles[0] + h.angles[1]), 1e-12);
}

// From the ridge itself, at the grid's northern edge, nothing stands above.
TEST(TerrainHorizon, NothingAboveTheHighestCellsOrBeyondTheGrid) {
  const TerrainGrid grid = ridgeGrid();
  for (double angle : terrainHorizon(grid, 0, 4).angles) EXPECT_EQ(angle, 0.0);
}

}  // namespace
}  // namespace calvora
