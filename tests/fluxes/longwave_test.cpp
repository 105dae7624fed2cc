/*
 * Checks the longwave balance of a water surface at three levels. The first tests call
 * longwaveBalance with plain numbers and compare its atmospheric, land cover, back and net parts
 * with known values. The fixture tests then use that function as the reference for
 * computeLongwave, which fills a series for all nodes at one step, and for longwaveAtNode, which
 * returns the parts for one node. The last test covers an unknown shading method.
 */
#include "fluxes/longwave.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "fluxes/flux_test_state.h"
#include "fluxes/node_fluxes.h"

namespace calvora {
namespace {

using testing::FluxTestState;

constexpr double kSigma = 5.6696e-8;

TEST(LongwaveBalanceTest, ClearSkyExample) {
  // Ta 20, RH 50, no clouds, full sky, water at 20: emissivity about 0.78125.
  const LongwaveParts parts = longwaveBalance(20.0, 50.0, 0.0, 20.0, 1.0, Squaring::product);
  EXPECT_NEAR(parts.atmospheric, 314.2472826142262, 1e-10);
  // Dividing by 0.96 sigma T^4, with T = 20 + 273.2, recovers the emissivity of the sky.
  EXPECT_NEAR(parts.atmospheric / (0.96 * kSigma * std::pow(293.2, 4.0)), 0.781253568807465, 1e-12);
  EXPECT_EQ(parts.landCover, 0.0);
  EXPECT_NEAR(parts.back, -402.23468430858514, 1e-10);
  // Back radiation is negative, so the net is a plain sum: 314.25 + 0 - 402.23 = -87.99.
  EXPECT_NEAR(parts.net, -87.98740169435894, 1e-10);
}

TEST(LongwaveBalanceTest, HumidCloudedSkyIsClippedToTheWaterEmissivity) {
  // Unclipped the emissivity would be about 1.14.
  const LongwaveParts parts = longwaveBalance(30.0, 100.0, 1.0, 25.0, 0.7, Squaring::product);
  // One 0.96 is the clipped sky emissivity, the other the water's; 0.7 is the visible share of the
  // sky. The remaining 0.3 goes to the land cover, giving 132.47 below.
  EXPECT_NEAR(parts.atmospheric, ((0.96 * 0.96) * kSigma) * std::pow(303.2, 4.0) * 0.7, 1e-10);
  EXPECT_NEAR(parts.atmospheric, 309.10762173250066, 1e-10);
  EXPECT_NEAR(parts.landCover, 132.4746950282146, 1e-10);
  EXPECT_NEAR(parts.net, 11.200207894649168, 1e-10);
}

TEST(LongwaveBalanceTest, NoSkyLeavesOnlyTheLandCover) {
  const LongwaveParts parts = longwaveBalance(10.0, 80.0, 0.5, 12.0, 0.0, Squaring::power);
  EXPECT_EQ(parts.atmospheric, 0.0);
  EXPECT_NEAR(parts.landCover, 0.96 * 0.96 * kSigma * std::pow(283.2, 4.0), 1e-10);
  EXPECT_NEAR(parts.net, -23.99934055402383, 1e-10);
}

TEST(LongwaveBalanceTest, DryAirHasNoAtmosphericPart) {
  EXPECT_EQ(longwaveBalance(20.0, 0.0, 0.3, 20.0, 1.0, Squaring::product).atmospheric, 0.0);
}

struct LongwaveOperations : ::testing::Test {
  // Must stay the first member: the two references below bind to parts of it, and members are
  // initialised in the order they are declared.
  FluxTestState fixture{2, 2};
  testing::SchemeModel& model = fixture.model;
  Series& netLongwave = fixture.fluxes.netLongwave;
  const Series airTemperature{20.0, 30.0};
  const Series humidity{50.0, 100.0};
  const Series cloudCover{0.0, 1.0};

  void SetUp() override {
    // The two sources of the sky fraction differ at both nodes, so reading the wrong one for a
    // shading method changes the result.
    model.banks.first.skyViewFactor = {1.0, 0.7};
    model.reach.shading.fixedSkyViewFactor = {0.0, 1.0};
  }
};

TEST_F(LongwaveOperations, AllNodesWriteTheirValueFromTheForcingOfTheStep) {
  model.flux.shadingMethod = ShadingMethod::heightsAndSkyView;
  computeLongwave(model.in(), airTemperature, humidity, cloudCover, Series{20.0, 25.0}, 1, netLongwave,
                  fixture.reporter);
  // Exact equality holds only if the reference squares the same way, so the whole-grid tests pass
  // Squaring::product and the per-node test Squaring::power.
  EXPECT_EQ(netLongwave[1], longwaveBalance(30.0, 100.0, 1.0, 25.0, 0.7, Squaring::product).net);
  EXPECT_EQ(netLongwave[0], longwaveBalance(30.0, 100.0, 1.0, 20.0, 1.0, Squaring::product).net);

  // Shading method 2 takes the sky fraction from the percentage file: none of the sky at
  // node 0, all of it at node 1.
  model.flux.shadingMethod = ShadingMethod::fixedPercentages;
  computeLongwave(model.in(), airTemperature, humidity, cloudCover, Series{20.0, 25.0}, 0, netLongwave,
                  fixture.reporter);
  const LongwaveParts node0 = longwaveBalance(20.0, 50.0, 0.0, 20.0, 0.0, Squaring::product);
  EXPECT_EQ(node0.atmospheric, 0.0);
  EXPECT_EQ(netLongwave[0], node0.net);
  const LongwaveParts node1 = longwaveBalance(20.0, 50.0, 0.0, 25.0, 1.0, Squaring::product);
  EXPECT_NEAR(node1.atmospheric, 314.2472826142262, 1e-10);
  EXPECT_EQ(netLongwave[1], node1.net);
  EXPECT_TRUE(fixture.reporter.lines.empty());
}

TEST_F(LongwaveOperations, PerNodeTwinUsesTheNodesSkyFactorAndWaterTemperature) {
  // Either shading method: the sky fraction and water temperature the scheme gives the
  // node, with the per-node squaring.
  for (int32_t method : {1, 2}) {
    model.flux.shadingMethod = parseShadingMethod(method);
    // Step 1 selects the second forcing values, 30, 100 and 1.0. The sky fraction 0.7 is an
    // argument, so the fixed factors of the fixture must not show in the result under method 2.
    const LongwaveParts parts = longwaveAtNode(model.in(), airTemperature, humidity, cloudCover, 1, 25.0, 0.7, fixture.reporter);
    const LongwaveParts expected = longwaveBalance(30.0, 100.0, 1.0, 25.0, 0.7, Squaring::power);
    EXPECT_EQ(parts.atmospheric, expected.atmospheric) << method;
    EXPECT_EQ(parts.landCover, expected.landCover) << method;
    EXPECT_EQ(parts.back, expected.back) << method;
    EXPECT_EQ(parts.net, expected.net) << method;
  }
}

TEST_F(LongwaveOperations, WrongShadingMethodReportsEveryCallAndGivesZero) {
  model.flux.shadingMethod = ShadingMethod::unknown;
  // The 7.0 shows that the zeros expected at the end were written by the calls and were not there
  // before.
  netLongwave.assign(2, 7.0);
  computeLongwave(model.in(), airTemperature, humidity, cloudCover, Series{20.0, 25.0}, 0, netLongwave,
                  fixture.reporter);
  computeLongwave(model.in(), airTemperature, humidity, cloudCover, Series{20.0, 25.0}, 1, netLongwave,
                  fixture.reporter);
  const LongwaveParts parts =
      longwaveAtNode(model.in(), airTemperature, humidity, cloudCover, 0, 12.0, 0.0, fixture.reporter);
  const std::string line = "Wrong longwave radiation methodology!!\n";
  // One message per call, not per node: two grid calls over two nodes and one node call give three
  // lines, where counting nodes would give five.
  EXPECT_EQ(fixture.reporter.lines, std::vector<std::string>(3, "Wrong longwave radiation methodology!!"));
  EXPECT_EQ(fixture.reporter.consoleText, line + line + line);
  EXPECT_EQ(fixture.reporter.logContents, line + line + line);
  EXPECT_EQ(netLongwave, Series(2, 0.0));
  for (double part : {parts.atmospheric, parts.landCover, parts.back, parts.net}) EXPECT_EQ(part, 0.0);
}

}  // namespace
}  // namespace calvora
