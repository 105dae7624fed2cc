#include "fluxes/shortwave.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "fluxes/flux_test_state.h"
#include "fluxes/node_fluxes.h"
#include "fluxes/sky_view.h"

namespace calvora {
namespace {

using testing::captureMessages;
using testing::FluxTestState;

constexpr double kPi = std::numbers::pi;

TEST(ShortwavePhysicsTest, IncidenceOnATiltedCell) {
  EXPECT_NEAR(incidenceFactor(0.6, 2.0, 0.3, 1.5), 0.7534688861925737, 1e-15);
  EXPECT_EQ(incidenceFactor(0.6, 2.0, 0.0, 0.0), std::sin(0.6));
  // Sun low behind a steep slope: the cell sees no beam.
  EXPECT_EQ(incidenceFactor(0.1, 0.0, 1.2, kPi), 0.0);
}

TEST(ShortwavePhysicsTest, ShadeScalesTheBeamAndNeverMakesItNegative) {
  EXPECT_NEAR(shadedDirectShortwave(0.05, 800.0, 0.7534688861925737, 1.5, 6.0), 429.47726512976703,
              1e-12);
  EXPECT_EQ(shadedDirectShortwave(0.05, 800.0, 0.8, 6.0, 6.0), 0.0);
  EXPECT_EQ(shadedDirectShortwave(0.05, 800.0, 0.8, 7.0, 6.0), 0.0);
  // A negative shade width (shadow short of the buildings) raises the beam.
  EXPECT_GT(shadedDirectShortwave(0.05, 800.0, 0.8, -1.0, 6.0), 0.95 * 800.0 * 0.8);
  EXPECT_EQ(shadedDirectShortwave(1.0, 800.0, 0.8, 0.0, 6.0), 0.0);
}

TEST(ShortwavePhysicsTest, FixedShadeAndSkyView) {
  EXPECT_NEAR(fixedShadeShortwave(0.25, 800.0, 0.05), 570.0, 1e-12);
  EXPECT_EQ(fixedShadeShortwave(0.25, 800.0, 1.0), 0.0);
  EXPECT_NEAR(skyViewDiffuseShortwave(0.99, 100.0, 0.05), 94.05, 1e-12);
}

// Three fine nodes; three unsteady nodes one fine node apart, with the shade, sky view
// factors and water-surface widths the explicit scheme would give them.
struct ShortwaveOperations : ::testing::Test {
  FluxTestState fixture{3, 2};
  ModelState& state = fixture.state;
  const Series direct{800.0, 0.0};
  const Series diffuse{100.0, 0.0};

  void SetUp() override {
    state.distanceStep = 1.0;
    state.fixedShadeFraction = {0.25, 0.5, 0.0};
    state.fixedSkyViewFactor = {0.8, 0.7, 0.6};
    state.surfaceReflectivity = {0.05, 1.0};
    state.reflectivityUnsteady = {0.05, 1.0};
    state.bottomWidth = {6.0, 6.0, 6.0};
  }

  // The per-node twins at unsteady node u and unsteady step m.
  double directAt(BankSide side, const Series& radiation, int32_t m, int32_t u) {
    return directShortwaveAtNode(state, side, radiation, shadeFraction[u], surfaceWidth[u], m, u);
  }
  double diffuseAt(const Series& skyFactor, const Series& radiation, int32_t m, int32_t u) {
    return diffuseShortwaveAtNode(state, radiation, skyFactor[u], shadeFraction[u], m);
  }

  const Series shadeFraction{0.25, 0.5, 0.0};
  const Series skyFactor1{0.9, 0.8, 0.7};
  const Series skyFactor2{0.6, 0.5, 0.4};
  const Series surfaceWidth{6.0, 12.0, 6.0};
};

TEST_F(ShortwaveOperations, FixedShadeGivesBothSidesTheSameValue) {
  state.shadingMethod = ShadingMethod::fixedPercentages;
  computeDirectShortwaveSide1(state, direct, 0);
  computeDirectShortwaveSide2(state, direct, 0);
  computeDiffuseShortwaveSide1(state, diffuse, 0);
  computeDiffuseShortwaveSide2(state, diffuse, 0);
  EXPECT_NEAR(state.directShortwaveSide1[0], 570.0, 1e-12);
  EXPECT_EQ(state.directShortwaveSide2, state.directShortwaveSide1);
  EXPECT_NEAR(state.diffuseShortwaveSide1[1], 47.5, 1e-12);
  EXPECT_EQ(state.diffuseShortwaveSide2, state.diffuseShortwaveSide1);

  EXPECT_NEAR(directAt(BankSide::second, direct, 0, 0), 570.0, 1e-12);
  EXPECT_EQ(directAt(BankSide::first, direct, 0, 0), directAt(BankSide::second, direct, 0, 0));
  EXPECT_NEAR(diffuseAt(skyFactor1, diffuse, 0, 1), 47.5, 1e-12);
  EXPECT_EQ(diffuseAt(skyFactor2, diffuse, 0, 1), diffuseAt(skyFactor1, diffuse, 0, 1));
}

TEST_F(ShortwaveOperations, ReflectivityOneGivesNoShortwave) {
  for (int32_t method : {1, 2}) {
    state.shadingMethod = parseShadingMethod(method);
    computeSkyViewSide1(state);
    computeDirectShortwaveSide1(state, Series{800.0, 800.0}, 1);
    computeDiffuseShortwaveSide1(state, Series{100.0, 100.0}, 1);
    EXPECT_EQ(state.directShortwaveSide1, Series(3, 0.0)) << method;
    EXPECT_EQ(state.diffuseShortwaveSide1, Series(3, 0.0)) << method;
    EXPECT_EQ(directAt(BankSide::first, Series{800.0, 800.0}, 1, 1), 0.0) << method;
    EXPECT_EQ(diffuseAt(skyFactor1, Series{100.0, 100.0}, 1, 1), 0.0) << method;
  }
}

TEST_F(ShortwaveOperations, SkyViewMethodScalesDiffuseBySideAndUnsteadyFactor) {
  state.shadingMethod = ShadingMethod::heightsAndSkyView;
  state.firstBank.bankHeight = {2.0, 2.0, 2.0};
  state.firstBank.vegetationHeight = {6.0, 6.0, 6.0};
  state.firstBank.bankDistance = {4.0, 4.0, 4.0};
  state.firstBank.vegetationDistance = {8.0, 8.0, 8.0};
  state.firstBank.buildingDistance = {10.0, 10.0, 10.0};
  computeSkyViewSide1(state);
  computeSkyViewSide2(state);
  computeDiffuseShortwaveSide1(state, diffuse, 0);
  computeDiffuseShortwaveSide2(state, diffuse, 0);
  EXPECT_NEAR(state.diffuseShortwaveSide1[2], 0.9912733537400283 * 100.0 * 0.95, 1e-12);
  EXPECT_NEAR(state.diffuseShortwaveSide2[2], 95.0, 1e-12);
  EXPECT_NEAR(diffuseAt(skyFactor2, diffuse, 0, 2), 0.4 * 100.0 * 0.95, 1e-12);
}

TEST_F(ShortwaveOperations, SkyViewMethodDirectBeamOnTheNodesCell) {
  state.shadingMethod = ShadingMethod::heightsAndSkyView;
  state.terrain.slope = {0.3};
  state.terrain.aspect = {1.5};
  state.solarAltitude = {0.6, 0.0};
  state.solarAzimuth = {2.0, 0.0};
  state.solarAltitudeUnsteady = state.solarAltitude;
  state.solarAzimuthUnsteady = state.solarAzimuth;
  computeSkyViewSide1(state);  // no obstacles: the bank result is 0 shade
  computeDirectShortwaveSide1(state, direct, 0);
  const double unshaded = (0.95 * 800.0) * 0.7534688861925737;
  EXPECT_NEAR(state.directShortwaveSide1[1], unshaded, 1e-12);

  // Without a shadow, a building distance of -1.5 m gives a shade of 1.5 m: the fine
  // node divides it by its bottom width, the unsteady node by its water-surface width.
  state.firstBank.buildingDistance = {-1.5, -1.5, -1.5};
  computeSkyViewSide1(state);
  computeDirectShortwaveSide1(state, direct, 0);
  EXPECT_NEAR(state.directShortwaveSide1[1], 429.47726512976703, 1e-12);
  EXPECT_NEAR(directAt(BankSide::first, direct, 0, 1), unshaded * (1.0 - 1.5 / 12.0), 1e-12);
}

// Canopies of different heights on the two banks, every branch of the shade in play.
TEST_F(ShortwaveOperations, BothSidesInOnePassAsTheTwoSideCalls) {
  state.terrain.slope = {0.3};
  state.terrain.aspect = {1.5};
  state.solarAltitude = {0.6, 0.0};
  state.solarAzimuth = {2.0, 0.0};
  state.shadowOffsetFactor = 0.1;
  state.extinctionPathLength = 8.0;
  state.channelAzimuth = {0.5, 2.0, 3.5};
  state.firstBank.bankHeight = {0.3, 0.5, 0.2};
  state.firstBank.vegetationHeight = {8.0, 6.0, 3.0};
  state.firstBank.bankDistance = {1.0, 2.0, 1.0};
  state.firstBank.vegetationDistance = {2.0, 3.0, 3.5};
  state.firstBank.canopyLength = {6.0, 2.0, 15.0};
  state.secondBank.bankHeight = {0.2, 0.4, 0.3};
  state.secondBank.vegetationHeight = {5.0, 7.0, 0.0};
  state.secondBank.buildingHeight = {0.0, 0.0, 10.0};
  state.secondBank.bankDistance = {1.0, 1.0, 1.0};
  state.secondBank.vegetationDistance = {1.5, 2.5, 3.0};
  state.secondBank.buildingDistance = {0.0, 0.0, 4.0};
  state.secondBank.canopyLength = {4.0, 9.0, 1.0};
  computeSkyViewSide1(state);
  computeSkyViewSide2(state);
  for (int32_t method : {1, 2, 3}) {
    state.shadingMethod = parseShadingMethod(method);
    for (int32_t step : {0, 1}) {
      const auto apart = captureMessages([&] {
        computeDirectShortwaveSide1(state, direct, step);
        computeDirectShortwaveSide2(state, direct, step);
      });
      const Series first = state.directShortwaveSide1, second = state.directShortwaveSide2;
      state.directShortwaveSide1.assign(3, -1.0);
      state.directShortwaveSide2.assign(3, -1.0);
      const auto together = captureMessages([&] { computeDirectShortwaveBothSides(state, direct, step); });
      EXPECT_EQ(state.directShortwaveSide1, first) << method << " " << step;
      EXPECT_EQ(state.directShortwaveSide2, second) << method << " " << step;
      EXPECT_EQ(together.console, apart.console);
      EXPECT_EQ(together.log, apart.log);
    }
  }
  state.shadingMethod = ShadingMethod::heightsAndSkyView;
  computeDirectShortwaveSide1(state, direct, 0);
  computeDirectShortwaveSide2(state, direct, 0);
  EXPECT_NE(state.directShortwaveSide1, state.directShortwaveSide2);
}

TEST_F(ShortwaveOperations, WrongShadingMethodReportsEveryCallAndGivesZero) {
  state.shadingMethod = ShadingMethod::unknown;
  double directAtNode = 5.0, diffuseAtNode = 5.0;
  const auto messages = captureMessages([&] {
    computeDirectShortwaveSide1(state, direct, 0);
    computeDiffuseShortwaveSide2(state, diffuse, 0);
    directAtNode = directAt(BankSide::first, direct, 0, 0);
    diffuseAtNode = diffuseAt(skyFactor2, diffuse, 0, 0);
  });
  const std::string line = "Wrong shortwave radiation methodology!!\n";
  EXPECT_EQ(messages.console, line + line + line + line);
  EXPECT_EQ(messages.log, line + line + line + line);
  EXPECT_EQ(state.directShortwaveSide1, Series(3, 0.0));
  EXPECT_EQ(state.diffuseShortwaveSide2, Series(3, 0.0));
  EXPECT_EQ(directAtNode, 0.0);
  EXPECT_EQ(diffuseAtNode, 0.0);
}

}  // namespace
}  // namespace calvora
