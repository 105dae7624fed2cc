#include "fluxes/sky_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "fluxes/flux_test_state.h"
#include "fluxes/node_fluxes.h"
#include "model/grids.h"

namespace calvora {
namespace {

using testing::FluxTestState;

constexpr double kPi = std::numbers::pi;

// The shade width of one bank side under the sun over a channel of the given azimuth.
double shadeWidthUnder(const BankObstacles& obstacles, const BankAngles& angles, double channelAzimuth,
                       double width, const SunOnCell& sun, const ShadeSettings& settings) {
  return shadeWidth(obstacles, angles, width, sunOverChannel(channelAzimuth, sun, sunAngles(sun), settings),
                    settings);
}

TEST(BankViewAnglesTest, AllDistancesZeroGiveZeroAnglesAndAFullSky) {
  const BankAngles angles = bankViewAngles({2.0, 6.0, 3.0, 0.0, 0.0, 0.0, 1.0});
  EXPECT_EQ(angles.vegetation, 0.0);
  EXPECT_EQ(angles.bank, 0.0);
  EXPECT_EQ(angles.building, 0.0);
  EXPECT_EQ(skyViewFactor(angles), 1.0);
}

TEST(BankViewAnglesTest, VegetationDominatesTheBankAndBuildingExample) {
  // Bank 2 m at 4 m, vegetation 6 m above it at 8 m, no buildings at 10 m.
  const BankAngles angles = bankViewAngles({2.0, 6.0, 0.0, 4.0, 8.0, 10.0, 0.0});
  EXPECT_DOUBLE_EQ(angles.bank, std::atan(0.5));
  EXPECT_DOUBLE_EQ(angles.vegetation, kPi / 4.0);
  EXPECT_DOUBLE_EQ(angles.building, std::atan(0.2));
  // The angle in radians enters a formula written for degrees, as the model has it.
  EXPECT_NEAR(skyViewFactor(angles), 0.9912733537400283, 1e-15);
}

TEST(SkyViewTest, EachSideReadsItsOwnColumns) {
  FluxTestState fixture(2, 1);
  testing::SchemeModel& model = fixture.model;
  model.reach.shading.firstBank.bankHeight = {2.0, 0.0};
  model.reach.shading.firstBank.vegetationHeight = {6.0, 0.0};
  model.reach.shading.firstBank.bankDistance = {4.0, 0.0};
  model.reach.shading.firstBank.vegetationDistance = {8.0, 0.0};
  model.reach.shading.firstBank.buildingDistance = {10.0, 0.0};
  model.reach.shading.secondBank.bankHeight = {1.0, 1.0};
  model.reach.shading.secondBank.bankDistance = {1.0, 1.0};
  model.reach.shading.secondBank.vegetationDistance = {1.0, 1.0};
  model.banks = bankViews(model.reach.shading, model.grid.nodeCount);
  EXPECT_NEAR(model.banks.first.skyViewFactor[0], 0.9912733537400283, 1e-15);
  EXPECT_EQ(model.banks.first.skyViewFactor[1], 1.0);
  EXPECT_DOUBLE_EQ(model.banks.second.bankAngle[0], kPi / 4.0);
  EXPECT_DOUBLE_EQ(model.banks.second.skyViewFactor[1], (180.0 - kPi / 2.0) / 180.0);
  EXPECT_EQ(model.banks.second.vegetationAngle.size(), 2u);
  EXPECT_EQ(model.banks.first.buildingAngle[1], 0.0);
}

TEST(TerrainCellTest, RowAndColumnAreOneBasedAndRowMajor) {
  FluxTestState fixture(1, 1);
  testing::SchemeModel& model = fixture.model;
  model.terrain.rowCount = 2;
  model.terrain.columnCount = 3;
  model.terrain.slope = {0.0, 0.1, 0.2, 0.3, 0.4, 0.5};
  model.terrain.aspect = {1.0, 1.1, 1.2, 1.3, 1.4, 1.5};
  model.reach.morphology.terrainRow = {2.7};  // row 2 (the integer part of 1.7 is 1)
  model.reach.morphology.terrainColumn = {3.0};
  const TerrainCell cell = terrainCell(model.terrain, model.reach.morphology, 0);
  EXPECT_EQ(cell.slope, 0.5);
  EXPECT_EQ(cell.aspect, 1.5);
}

// One case of the shade geometry; the expected widths are independent hand
// computations of the shade rules.
struct ShadeCase {
  const char* name;
  BankObstacles obstacles;
  double channelAzimuth, width;
  SunOnCell sun;
  ShadeSettings settings;
  double expected;
};

constexpr BankObstacles kCanopy{1.0, 9.0, 0.0, 2.0, 2.0, 0.0, 3.0};
constexpr SunOnCell kSun{kPi / 4.0, kPi / 2.0, 0.05, 800.0, 0.2, 1.0};
constexpr ShadeSettings kSettings{0.5, 10.0};

BankObstacles withCanopy(double length) {
  BankObstacles o = kCanopy;
  o.canopyLength = length;
  return o;
}

TEST(ShadeWidthTest, MatchesHandComputationsOnEveryBranch) {
  BankObstacles farVegetation = kCanopy;
  farVegetation.bankDistance = 11.0;
  farVegetation.vegetationDistance = 11.0;
  BankObstacles wideBank = kCanopy;
  wideBank.bankDistance = 2.0;
  wideBank.vegetationDistance = 20.0;
  BankObstacles behindBank = kCanopy;
  behindBank.vegetationDistance = -3.0;
  SunOnCell alongChannel = kSun;
  alongChannel.azimuth = 0.0;
  BankObstacles atWater = kCanopy;
  atWater.bankDistance = 0.5;
  atWater.vegetationDistance = 0.0;
  const BankObstacles buildings{2.0, 0.0, 8.0, 1.0, 1.0, 3.0, 0.0};
  const SunOnCell lowSun{0.6, 2.0, 0.1, 600.0, 0.1, 2.5};
  SunOnCell night = lowSun;
  night.altitude = 0.0;
  night.reflectivity = 1.0;
  night.direct = 0.0;

  const std::vector<ShadeCase> cases = {
      {"canopy, shadow beyond bank and canopy", kCanopy, 0.0, 4.0, kSun, kSettings,
       0.7262070854758164},
      {"canopy longer than the bank overhang", withCanopy(5.5), 0.0, 4.0, kSun, kSettings,
       1.2300895046128348},
      {"canopy longer than the shadow", withCanopy(7.0), 0.0, 4.0, kSun, kSettings,
       1.2840337978575513},
      {"shadow short of the far bank", kCanopy, 0.0, 9.5, kSun, kSettings, 0.06300947361760467},
      {"short canopy, shadow short of the far bank", withCanopy(0.2), 0.0, 9.5, kSun, kSettings,
       0.02525973153018839},
      {"shadow within the channel bottom", behindBank, 0.0, 12.0, kSun, kSettings, 0.0},
      {"vegetation beyond the shadow", farVegetation, 0.0, 4.0, kSun, kSettings, 0.0},
      {"sun along the channel", kCanopy, 0.0, 4.0, alongChannel, kSettings, 0.0},
      {"the bank dominates", wideBank, 0.0, 4.0, kSun, kSettings, 19.550000000000004},
      {"buildings dominate", buildings, 0.3, 5.0, lowSun, {0.2, 5.0}, 11.695124342983476},
      {"night: no shadow, building distance and offset",
       buildings,
       0.3,
       5.0,
       night,
       {0.2, 5.0},
       -2.8},
      // Canopy path with the sun along the channel is taken as 0, so no shade.
      {"canopy path with the sun along the channel", atWater, 0.0, -1.0, alongChannel, kSettings,
       0.0},
  };
  for (const ShadeCase& c : cases) {
    const BankAngles angles = bankViewAngles(c.obstacles);
    EXPECT_NEAR(shadeWidthUnder(c.obstacles, angles, c.channelAzimuth, c.width, c.sun, c.settings),
                c.expected, 1e-12)
        << c.name;
  }
}

TEST(ShadeWidthTest, NoBeamOnTheCellMeansNoExtinction) {
  SunOnCell behindSlope = kSun;
  behindSlope.cellSlope = 1.4;
  behindSlope.cellAspect = kPi / 2.0 + kPi;  // the slope faces away from the sun
  const BankAngles angles = bankViewAngles(kCanopy);
  EXPECT_EQ(shadeWidthUnder(kCanopy, angles, 0.0, 4.0, behindSlope, kSettings), 0.0);
  SunOnCell dark = kSun;
  dark.direct = 0.0;
  EXPECT_EQ(shadeWidthUnder(kCanopy, angles, 0.0, 4.0, dark, kSettings), 0.0);
}

// A state of four fine nodes whose node 1 and node 3 carry different canopies, and
// three unsteady nodes two fine nodes apart.
struct ShadeTwins : ::testing::Test {
  FluxTestState fixture{4, 1};
  testing::SchemeModel& model = fixture.model;
  const Series direct{800.0};

  void SetUp() override {
    model.spacing.distanceStep = 2.0;
    model.reach.shading.firstBank.bankHeight = {1.0, 1.0, 1.0, 1.0};
    model.reach.shading.firstBank.vegetationHeight = {9.0, 9.0, 9.0, 4.0};
    model.reach.shading.firstBank.bankDistance = {2.0, 2.0, 2.0, 2.0};
    model.reach.shading.firstBank.vegetationDistance = {2.0, 2.0, 2.0, 2.0};
    model.reach.shading.firstBank.canopyLength = {3.0, 3.0, 3.0, 3.0};
    model.reach.shading.secondBank.bankHeight = model.reach.shading.firstBank.bankHeight;
    model.reach.shading.secondBank.vegetationHeight = {0.0, 0.0, 0.0, 0.0};
    model.reach.shading.secondBank.bankDistance = model.reach.shading.firstBank.bankDistance;
    model.reach.shading.secondBank.vegetationDistance = {5.0, 5.0, 5.0, 5.0};
    model.reach.morphology.bottomWidth = {4.0, 4.0, 4.0, 4.0};
    model.flux.shadowOffsetFactor = 0.5;
    model.flux.extinctionPathLength = 10.0;
    model.forcing.solarAltitude = {kPi / 4.0};
    model.forcing.solarAzimuth = {kPi / 2.0};
    model.forcing.surfaceReflectivity = {0.05};
    model.unsteady.sun.solarAltitude = {kPi / 4.0};
    model.unsteady.sun.solarAzimuth = {kPi / 2.0};
    model.unsteady.sun.surfaceReflectivity = {0.05};
    model.terrain.slope = {0.2};
    model.terrain.aspect = {1.0};
    model.banks = bankViews(model.reach.shading, model.grid.nodeCount);
  }

  // As the direct shortwave of all fine nodes does it: the node's terrain cell, then the
  // sun of fine step step over the node's channel.
  double fineShade(BankSide side, int32_t node, int32_t step) {
    const TerrainCell cell = terrainCell(model.terrain, model.reach.morphology, node);
    const SunOnCell sun{model.forcing.solarAltitude[step], model.forcing.solarAzimuth[step], model.forcing.surfaceReflectivity[step],
                        direct[step],              cell.slope,               cell.aspect};
    const SunOverChannel over = sunOverChannel(model.reach.shading.channelAzimuth[node], sun, sunAngles(sun), shadeSettings());
    return shadeWidthAtFineNode(model.in(), side, node, over);
  }

  // As the direct shortwave of one unsteady node does it, at unsteady step m.
  double unsteadyShade(BankSide side, int32_t u, int32_t m) {
    const int32_t node = fineNodeOfUnsteady(model.spacing.distanceStep, u);
    const TerrainCell cell = terrainCell(model.terrain, model.reach.morphology, node);
    const SunOnCell sun = unsteadySunOnCell(model.in(), direct, m, cell);
    const SunOverChannel over = sunOverChannel(model.reach.shading.channelAzimuth[node], sun, sunAngles(sun), shadeSettings());
    return shadeWidthAtUnsteadyNode(model.in(), side, u, surfaceWidth[u], over);
  }

  const Series surfaceWidth{6.0, 9.5, 4.0};  // of the unsteady nodes

  ShadeSettings shadeSettings() const { return {model.flux.shadowOffsetFactor, model.flux.extinctionPathLength}; }
};

TEST_F(ShadeTwins, FineNodeUsesItsBottomWidth) {
  EXPECT_NEAR(fineShade(BankSide::first, 1, 0), 0.7262070854758164, 1e-12);
}

TEST_F(ShadeTwins, UnsteadyNodeUsesTheScaledFineNodeAndItsWaterSurfaceWidth) {
  // Unsteady node 1 lies on fine node trunc(1 * 2 - 1) = 1, with a water surface 9.5 wide.
  EXPECT_NEAR(unsteadyShade(BankSide::first, 1, 0), 0.06300947361760467, 1e-12);
  // Unsteady node 2 reads fine node 3, whose lower vegetation gives its own shade.
  const BankObstacles node3{1.0, 4.0, 0.0, 2.0, 2.0, 0.0, 3.0};
  const double expected = shadeWidthUnder(node3, bankViewAngles(node3), 0.0, 4.0, kSun, kSettings);
  EXPECT_EQ(unsteadyShade(BankSide::first, 2, 0), expected);
  EXPECT_NE(expected, fineShade(BankSide::first, 2, 0));
}

TEST_F(ShadeTwins, SecondSideUsesItsOwnObstacles) {
  // Second side: bank 1 m at 2 m, no vegetation height at 5 m, so the bank dominates:
  // shadow 1 m, offset 0.5 * min(4, 0 - 5) = -2.5.
  EXPECT_NEAR(fineShade(BankSide::second, 0, 0), 1.0 + 2.5, 1e-12);
  EXPECT_NEAR(unsteadyShade(BankSide::second, 0, 0), 1.0 + 2.5, 1e-12);
}

}  // namespace
}  // namespace calvora
