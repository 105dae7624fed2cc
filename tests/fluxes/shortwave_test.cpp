/*
 * Checks the direct and diffuse solar radiation that reaches the stream, first as one-node
 * formulas on plain numbers, then as passes over the fine nodes and as their counterparts for a
 * single unsteady node. The fixture holds one model state whose shading, forcing and terrain the
 * tests adjust; the passes write into the shared sides, while the one-node calls return their
 * value. Tests that change obstacles rebuild model.banks with bankViews before computing, since
 * the view angles and sky view factors kept there are derived from them.
 */
#include "fluxes/shortwave.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "fluxes/flux_test_state.h"
#include "fluxes/node_fluxes.h"
#include "fluxes/sky_view.h"

namespace calvora {
namespace {

using testing::FluxTestState;
using testing::RecordingReporter;

constexpr double kPi = std::numbers::pi;

// The sun at altitude and azimuth over a cell of the given slope and aspect (radians).
double incidenceOnCell(double altitude, double azimuth, double cellSlope, double cellAspect) {
  // The two zeros are the reflectivity and the direct beam; the incidence comes from the angles
  // alone.
  return incidenceFactor(sunAngles(SunOnCell{altitude, azimuth, 0.0, 0.0, cellSlope, cellAspect}));
}

TEST(ShortwavePhysicsTest, IncidenceOnATiltedCell) {
  // sin 0.6 * cos 0.3 + cos 0.6 * sin 0.3 * cos(2.0 - 1.5) = 0.5394 + 0.2140 = 0.7535.
  EXPECT_NEAR(incidenceOnCell(0.6, 2.0, 0.3, 1.5), 0.7534688861925737, 1e-15);
  // On a flat cell the second term vanishes, so the aspect has no effect and the sine of the
  // altitude remains.
  EXPECT_EQ(incidenceOnCell(0.6, 2.0, 0.0, 0.0), std::sin(0.6));
  // Sun low behind a steep slope: the cell sees no beam.
  EXPECT_EQ(incidenceOnCell(0.1, 0.0, 1.2, kPi), 0.0);
}

TEST(ShortwavePhysicsTest, ShadeScalesTheBeamAndNeverMakesItNegative) {
  // Without shade the beam is (1 - 0.05) * 800 * 0.75347 = 572.64; a shade 1.5 m wide on a width
  // of 6 m leaves 1 - 1.5 / 6 = 0.75 of it.
  EXPECT_NEAR(shadedDirectShortwave(0.05, 800.0, 0.7534688861925737, 1.5, 6.0), 429.47726512976703,
              1e-12);
  // Shade as wide as the water leaves 1 - 6 / 6 = 0. The next case would leave 1 - 7 / 6, a
  // negative share, and is held at 0.
  EXPECT_EQ(shadedDirectShortwave(0.05, 800.0, 0.8, 6.0, 6.0), 0.0);
  EXPECT_EQ(shadedDirectShortwave(0.05, 800.0, 0.8, 7.0, 6.0), 0.0);
  // A negative shade width (shadow short of the buildings) raises the beam.
  EXPECT_GT(shadedDirectShortwave(0.05, 800.0, 0.8, -1.0, 6.0), 0.95 * 800.0 * 0.8);
  EXPECT_EQ(shadedDirectShortwave(1.0, 800.0, 0.8, 0.0, 6.0), 0.0);
}

TEST(ShortwavePhysicsTest, FixedShadeAndSkyView) {
  // 800 * (1 - 0.25) * (1 - 0.05) = 570: the shaded share and the reflected share are taken off
  // one after the other.
  EXPECT_NEAR(fixedShadeShortwave(0.25, 800.0, 0.05), 570.0, 1e-12);
  EXPECT_EQ(fixedShadeShortwave(0.25, 800.0, 1.0), 0.0);
  EXPECT_NEAR(skyViewDiffuseShortwave(0.99, 100.0, 0.05), 94.05, 1e-12);
}

// Three fine nodes; three unsteady nodes one fine node apart, with the shade, sky view
// factors and water-surface widths the explicit scheme would give them.
struct ShortwaveOperations : ::testing::Test {
  // Three nodes and two time steps. This member has to stay ahead of the references below: members
  // are initialised in declaration order, and the references bind to its parts.
  FluxTestState fixture{3, 2};
  testing::SchemeModel& model = fixture.model;
  ShortwaveSides& sides = fixture.fluxes.sides;
  RecordingReporter& reporter = fixture.reporter;
  // Step 0 carries radiation and step 1 none, so a test that needs radiation at step 1 has to pass
  // its own series.
  const Series direct{800.0, 0.0};
  const Series diffuse{100.0, 0.0};

  void SetUp() override {
    model.spacing.distanceStep = 1.0;
    model.reach.shading.fixedShadeFraction = {0.25, 0.5, 0.0};
    model.reach.shading.fixedSkyViewFactor = {0.8, 0.7, 0.6};
    // At step 1 everything is reflected. The unsteady series repeats the values so that a pass and
    // a one-node call can be compared at the same step.
    model.forcing.surfaceReflectivity = {0.05, 1.0};
    model.unsteady.sun.surfaceReflectivity = {0.05, 1.0};
    model.reach.morphology.bottomWidth = {6.0, 6.0, 6.0};
  }

  // The per-node twins at unsteady node u and unsteady step m.
  double directAt(BankSide side, const Series& radiation, int32_t m, int32_t u) {
    return directShortwaveAtNode(model.in(), side, radiation, shadeFraction[u], surfaceWidth[u], m, u, reporter);
  }
  // There is no side argument: the side enters only through the sky view factors that the caller
  // chooses.
  double diffuseAt(const Series& skyFactor, const Series& radiation, int32_t m, int32_t u) {
    return diffuseShortwaveAtNode(model.in(), radiation, skyFactor[u], shadeFraction[u], m, reporter);
  }

  const Series shadeFraction{0.25, 0.5, 0.0};
  const Series skyFactor1{0.9, 0.8, 0.7};
  const Series skyFactor2{0.6, 0.5, 0.4};
  // Node 1 is 12 m wide at the surface against 6 m at the bottom, so a result there tells which
  // width divided the shade.
  const Series surfaceWidth{6.0, 12.0, 6.0};
};

TEST_F(ShortwaveOperations, FixedShadeGivesBothSidesTheSameValue) {
  model.flux.shadingMethod = ShadingMethod::fixedPercentages;
  computeDirectShortwaveBothSides(model.in(), direct, 0, sides, reporter);
  computeDiffuseShortwaveSide1(model.in(), diffuse, 0, sides, reporter);
  computeDiffuseShortwaveSide2(model.in(), diffuse, 0, sides, reporter);
  EXPECT_NEAR(sides.directSide1[0], 570.0, 1e-12);
  EXPECT_EQ(sides.directSide2, sides.directSide1);
  // Node 1 has a shade fraction of 0.5, hence 100 * 0.5 * 0.95 = 47.5. Its fixed sky view factor
  // of 0.7 would have given 66.5, so the diffuse part follows the shade fraction too.
  EXPECT_NEAR(sides.diffuseSide1[1], 47.5, 1e-12);
  EXPECT_EQ(sides.diffuseSide2, sides.diffuseSide1);
  EXPECT_TRUE(reporter.lines.empty());

  EXPECT_NEAR(directAt(BankSide::second, direct, 0, 0), 570.0, 1e-12);
  EXPECT_EQ(directAt(BankSide::first, direct, 0, 0), directAt(BankSide::second, direct, 0, 0));
  EXPECT_NEAR(diffuseAt(skyFactor1, diffuse, 0, 1), 47.5, 1e-12);
  // The sky view factors passed here are 0.5 and 0.8, yet the values agree, because this method
  // does not use them.
  EXPECT_EQ(diffuseAt(skyFactor2, diffuse, 0, 1), diffuseAt(skyFactor1, diffuse, 0, 1));
}

TEST_F(ShortwaveOperations, ReflectivityOneGivesNoShortwave) {
  for (int32_t method : {1, 2}) {
    model.flux.shadingMethod = parseShadingMethod(method);
    model.banks = bankViews(model.reach.shading, model.grid.nodeCount);
    // The fixture's own series are 0 at step 1 and would give 0 whatever the reflectivity; the
    // non-zero radiation makes the factor 1 - 1.0 the cause of the result.
    computeDirectShortwaveBothSides(model.in(), Series{800.0, 800.0}, 1, sides, reporter);
    computeDiffuseShortwaveSide1(model.in(), Series{100.0, 100.0}, 1, sides, reporter);
    EXPECT_EQ(sides.directSide1, Series(3, 0.0)) << method;
    EXPECT_EQ(sides.directSide2, Series(3, 0.0)) << method;
    EXPECT_EQ(sides.diffuseSide1, Series(3, 0.0)) << method;
    EXPECT_EQ(directAt(BankSide::first, Series{800.0, 800.0}, 1, 1), 0.0) << method;
    EXPECT_EQ(diffuseAt(skyFactor1, Series{100.0, 100.0}, 1, 1), 0.0) << method;
  }
}

TEST_F(ShortwaveOperations, SkyViewMethodScalesDiffuseBySideAndUnsteadyFactor) {
  model.flux.shadingMethod = ShadingMethod::heightsAndSkyView;
  // Vegetation gives the largest angle: atan((2 + 6) / 8) = pi / 4, against atan(2 / 4) for the
  // bank and atan(2 / 10) for the building line. The sky view factor is then (180 - 2 * pi / 4) /
  // 180 = 0.99127.
  model.reach.shading.firstBank.bankHeight = {2.0, 2.0, 2.0};
  model.reach.shading.firstBank.vegetationHeight = {6.0, 6.0, 6.0};
  model.reach.shading.firstBank.bankDistance = {4.0, 4.0, 4.0};
  model.reach.shading.firstBank.vegetationDistance = {8.0, 8.0, 8.0};
  model.reach.shading.firstBank.buildingDistance = {10.0, 10.0, 10.0};
  model.banks = bankViews(model.reach.shading, model.grid.nodeCount);
  computeDiffuseShortwaveSide1(model.in(), diffuse, 0, sides, reporter);
  computeDiffuseShortwaveSide2(model.in(), diffuse, 0, sides, reporter);
  EXPECT_NEAR(sides.diffuseSide1[2], 0.9912733537400283 * 100.0 * 0.95, 1e-12);
  // The second bank was given no obstacles, so its factor is 1 and only the reflection of 5 % is
  // lost.
  EXPECT_NEAR(sides.diffuseSide2[2], 95.0, 1e-12);
  // The unsteady node uses the factor handed to it, 0.4, and not the one derived from the bank:
  // 0.4 * 100 * 0.95 = 38.
  EXPECT_NEAR(diffuseAt(skyFactor2, diffuse, 0, 2), 0.4 * 100.0 * 0.95, 1e-12);
}

TEST_F(ShortwaveOperations, SkyViewMethodDirectBeamOnTheNodesCell) {
  model.flux.shadingMethod = ShadingMethod::heightsAndSkyView;
  // Slope, aspect and sun repeat the first incidence case, so its factor 0.75347 can be reused for
  // the unshaded beam.
  model.terrain.slope = {0.3};
  model.terrain.aspect = {1.5};
  model.forcing.solarAltitude = {0.6, 0.0};
  model.forcing.solarAzimuth = {2.0, 0.0};
  model.unsteady.sun.solarAltitude = model.forcing.solarAltitude;
  model.unsteady.sun.solarAzimuth = model.forcing.solarAzimuth;
  model.banks = bankViews(model.reach.shading, model.grid.nodeCount);  // no obstacles: the bank result is 0 shade
  computeDirectShortwaveBothSides(model.in(), direct, 0, sides, reporter);
  const double unshaded = (0.95 * 800.0) * 0.7534688861925737;
  EXPECT_NEAR(sides.directSide1[1], unshaded, 1e-12);

  // Without a shadow, a building distance of -1.5 m gives a shade of 1.5 m: the fine
  // node divides it by its bottom width, the unsteady node by its water-surface width.
  model.reach.shading.firstBank.buildingDistance = {-1.5, -1.5, -1.5};
  // Without this call the angles would still be those of the bank without a building distance.
  model.banks = bankViews(model.reach.shading, model.grid.nodeCount);
  computeDirectShortwaveBothSides(model.in(), direct, 0, sides, reporter);
  EXPECT_NEAR(sides.directSide1[1], 429.47726512976703, 1e-12);
  EXPECT_NEAR(sides.directSide2[1], unshaded, 1e-12);  // the second bank has no building
  // 1 - 1.5 / 12 = 0.875 of 572.64 is about 501.06; the bottom width of 6 m would have given
  // 429.48 as above.
  EXPECT_NEAR(directAt(BankSide::first, direct, 0, 1), unshaded * (1.0 - 1.5 / 12.0), 1e-12);
}

// Canopies of different heights on the two banks, every branch of the shade in play:
// each side's values are the one-node formulas with that side's own obstacles.
TEST_F(ShortwaveOperations, BothSidesEachFromTheirOwnBank) {
  model.terrain.slope = {0.3};
  model.terrain.aspect = {1.5};
  model.forcing.solarAltitude = {0.6, 0.0};
  model.forcing.solarAzimuth = {2.0, 0.0};
  // These two values have to match the ShadeSettings built below, or the expected shade would
  // follow other rules than the computed one.
  model.flux.shadowOffsetFactor = 0.1;
  model.flux.extinctionPathLength = 8.0;
  model.reach.shading.channelAzimuth = {0.5, 2.0, 3.5};
  model.reach.shading.firstBank.bankHeight = {0.3, 0.5, 0.2};
  model.reach.shading.firstBank.vegetationHeight = {8.0, 6.0, 3.0};
  model.reach.shading.firstBank.bankDistance = {1.0, 2.0, 1.0};
  model.reach.shading.firstBank.vegetationDistance = {2.0, 3.0, 3.5};
  model.reach.shading.firstBank.canopyLength = {6.0, 2.0, 15.0};
  model.reach.shading.secondBank.bankHeight = {0.2, 0.4, 0.3};
  model.reach.shading.secondBank.vegetationHeight = {5.0, 7.0, 0.0};
  model.reach.shading.secondBank.buildingHeight = {0.0, 0.0, 10.0};
  model.reach.shading.secondBank.bankDistance = {1.0, 1.0, 1.0};
  model.reach.shading.secondBank.vegetationDistance = {1.5, 2.5, 3.0};
  model.reach.shading.secondBank.buildingDistance = {0.0, 0.0, 4.0};
  model.reach.shading.secondBank.canopyLength = {4.0, 9.0, 1.0};
  model.banks = bankViews(model.reach.shading, model.grid.nodeCount);
  const ShadeSettings settings{0.1, 8.0};
  // Recomputes one side node by node, deriving the angles directly from the obstacles instead of
  // reading model.banks. A mix-up of banks, nodes or stored angles in the pass therefore shows as
  // a difference.
  const auto expectedSide = [&](const BankObstacleSeries& bank, int32_t step) {
    Series values(3);
    for (int32_t i = 0; i < 3; ++i) {
      const BankObstacles o{bank.bankHeight[i],   bank.vegetationHeight[i],   bank.buildingHeight[i],
                            bank.bankDistance[i], bank.vegetationDistance[i], bank.buildingDistance[i],
                            bank.canopyLength[i]};
      // The literals 0.3 and 1.5 repeat the terrain cell set above, and 6.0 below repeats the
      // bottom width from SetUp; they have to change together.
      const SunOnCell sun{model.forcing.solarAltitude[step], model.forcing.solarAzimuth[step],
                          model.forcing.surfaceReflectivity[step], direct[step], 0.3, 1.5};
      const SunAngles trig = sunAngles(sun);
      const double shade = shadeWidth(o, bankViewAngles(o), 6.0,
                                      sunOverChannel(model.reach.shading.channelAzimuth[i], sun, trig, settings),
                                      settings);
      values[i] = shadedDirectShortwave(sun.reflectivity, direct[step], incidenceFactor(trig), shade, 6.0);
    }
    return values;
  };
  // Step 0 has the sun up; step 1 has altitude 0, no beam and reflectivity 1, so its values are 0.
  for (int32_t step : {0, 1}) {
    model.flux.shadingMethod = ShadingMethod::heightsAndSkyView;
    computeDirectShortwaveBothSides(model.in(), direct, step, sides, reporter);
    EXPECT_EQ(sides.directSide1, expectedSide(model.reach.shading.firstBank, step)) << step;
    EXPECT_EQ(sides.directSide2, expectedSide(model.reach.shading.secondBank, step)) << step;

    // The same sides are reused, so the fixed values must fully replace those of the other method:
    // at step 0 they are 570, 380 and 760 for the three nodes.
    model.flux.shadingMethod = ShadingMethod::fixedPercentages;
    computeDirectShortwaveBothSides(model.in(), direct, step, sides, reporter);
    for (int32_t i = 0; i < 3; ++i) {
      const double fixed = fixedShadeShortwave(model.reach.shading.fixedShadeFraction[i], direct[step],
                                               model.forcing.surfaceReflectivity[step]);
      EXPECT_EQ(sides.directSide1[i], fixed) << step << " " << i;
      EXPECT_EQ(sides.directSide2[i], fixed) << step << " " << i;
    }
  }
  EXPECT_TRUE(reporter.lines.empty());
  // The loop ended with the fixed method at step 1, where both sides are equal. Step 0 is computed
  // again to show that the two banks really give different values.
  model.flux.shadingMethod = ShadingMethod::heightsAndSkyView;
  computeDirectShortwaveBothSides(model.in(), direct, 0, sides, reporter);
  EXPECT_NE(sides.directSide1, sides.directSide2);
}

TEST_F(ShortwaveOperations, WrongShadingMethodReportsEveryCallAndGivesZero) {
  model.flux.shadingMethod = ShadingMethod::unknown;
  // Non-zero values beforehand show that the calls write zeros and do not merely leave the arrays
  // alone.
  sides.directSide1.assign(3, 5.0);
  sides.diffuseSide2.assign(3, 5.0);
  computeDirectShortwaveBothSides(model.in(), direct, 0, sides, reporter);
  computeDiffuseShortwaveSide2(model.in(), diffuse, 0, sides, reporter);
  // Both results are stored first so that all the calls have reported before the reporter is
  // examined.
  const double directAtNode = directAt(BankSide::first, direct, 0, 0);
  const double diffuseAtNode = diffuseAt(skyFactor2, diffuse, 0, 0);
  const std::string line = "Wrong shortwave radiation methodology!!\n";
  // Once per side and call: the pass over both sides reports twice.
  EXPECT_EQ(reporter.lines, std::vector<std::string>(5, "Wrong shortwave radiation methodology!!"));
  // Two reports from the direct pass, one from the diffuse pass and one from each one-node call
  // make five; the number of nodes plays no part. Console and log text end each line with a
  // newline, the recorded lines do not.
  EXPECT_EQ(reporter.consoleText, line + line + line + line + line);
  EXPECT_EQ(reporter.logContents, line + line + line + line + line);
  EXPECT_EQ(sides.directSide1, Series(3, 0.0));
  EXPECT_EQ(sides.diffuseSide2, Series(3, 0.0));
  EXPECT_EQ(directAtNode, 0.0);
  EXPECT_EQ(diffuseAtNode, 0.0);
}

}  // namespace
}  // namespace calvora
