/*
 * Checks the evaporation, latent heat and sensible heat formulas with plain numbers first, then
 * through the functions that read a model state. The later tests feed the same inputs through the
 * fixture's forcing series and node elevations, so a wrong step, node or argument order shows up
 * as a different number. The fine-grid functions write into flux series, while the per-node ones
 * return the result for a single unsteady node. The sensible heat method comes from the model's
 * flux settings, and one method scales a latent heat that must already be there.
 */
#include "fluxes/turbulent_heat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "fluxes/flux_test_state.h"
#include "fluxes/node_fluxes.h"

namespace calvora {
namespace {

using testing::FluxTestState;

TEST(EvaporationTest, AerodynamicExampleWithoutRadiation) {
  // The arguments run air temperature, humidity, wind, elevation, water temperature, net
  // shortwave, net longwave. With both radiation inputs at zero the whole rate is aerodynamic. A
  // positive rate goes with a negative latent heat, since evaporation takes heat from the water.
  const Evaporation e = evaporation(20.0, 50.0, 2.0, 0.0, 20.0, 0.0, 0.0, Squaring::product);
  EXPECT_NEAR(e.rate, 1.170148805923758e-09, 1e-22);
  EXPECT_NEAR(e.latentHeat, -2.871287736999599, 1e-12);
  EXPECT_EQ(e.radiationTerm, 0.0);
}

TEST(EvaporationTest, RadiationTermAddsToTheRate) {
  const Evaporation e = evaporation(25.0, 60.0, 3.0, 150.0, 18.0, 300.0, 200.0, Squaring::power);
  // Radiation makes up nearly all of this rate: 1.5236e-07 less 1.5097e-07 leaves about 1.39e-09
  // for the aerodynamic part.
  EXPECT_NEAR(e.radiationTerm, 1.5096876419177022e-07, 1e-20);
  EXPECT_NEAR(e.rate, 1.5235853487906651e-07, 1e-20);
  EXPECT_NEAR(e.latentHeat, -374.57376271725474, 1e-9);
}

TEST(SensibleHeatTest, LogProfileAtHundredMetres) {
  // k = ln((100 - 0.175) / 0.025), about 8.29230.
  const double k = std::log((100.0 - 0.175) / 0.025);
  EXPECT_NEAR(k, 8.29230, 1e-5);
  // k is not passed in; the function gets only the elevation of 100. Water at 22 under air at 20
  // loses heat, hence the negative sign.
  EXPECT_NEAR(sensibleHeat(SensibleHeatMethod::windProfile, 20.0, 50.0, 2.0, 100.0, 22.0, 0.0), -11.251914673328265,
              1e-12);
}

TEST(SensibleHeatTest, BowenRatioOnTheLatentHeat) {
  // Water exactly as warm as the air makes the Bowen ratio zero, whatever the latent heat. At 22
  // against 20 the next call returns about 0.1145 times the latent -80.
  EXPECT_EQ(sensibleHeat(SensibleHeatMethod::bowenRatioOfLatent, 20.0, 60.0, 2.0, 150.0, 20.0, -80.0), 0.0);
  EXPECT_NEAR(sensibleHeat(SensibleHeatMethod::bowenRatioOfLatent, 20.0, 60.0, 2.0, 150.0, 22.0, -80.0),
              -9.157065283392564, 1e-12);
}

TEST(SensibleHeatTest, BowenRatioOnWindFunctionEvaporation) {
  // The latent heat argument is 0 and the flux is still nonzero, so this method works out its own
  // evaporation. Doubling the wind from 2 to 4 doubles the flux, which a constant term in the wind
  // function would prevent.
  const double slow = sensibleHeat(SensibleHeatMethod::bowenRatioOfWindFunction, 20.0, 60.0, 2.0, 150.0, 21.0, 0.0);
  const double fast = sensibleHeat(SensibleHeatMethod::bowenRatioOfWindFunction, 20.0, 60.0, 4.0, 150.0, 21.0, 0.0);
  EXPECT_NEAR(slow, -0.48360413945296604, 1e-14);
  EXPECT_LT(slow, 0.0);
  EXPECT_NEAR(fast, 2.0 * slow, 1e-14);
}

// Three fine nodes with their ground elevations; unsteady nodes two fine nodes apart.
// The per-node twins take the node's water temperature from the caller.
struct TurbulentOperations : ::testing::Test {
  FluxTestState fixture{3, 2};
  // The references bind to parts of fixture, so fixture must stay declared first: members are
  // initialised in declaration order.
  testing::SchemeModel& model = fixture.model;
  FineGridFluxes& fluxes = fixture.fluxes;
  // The forcing series are indexed by time step: step 1 picks 25, 60 and 3, the weather of
  // RadiationTermAddsToTheRate.
  const Series airTemperature{20.0, 25.0};
  const Series humidity{50.0, 60.0};
  const Series wind{2.0, 3.0};

  void SetUp() override {
    // The elevations all differ, so that reading a wrong node changes the result.
    model.reach.shading.groundElevation = {0.0, 150.0, 100.0};
    model.spacing.distanceStep = 2.0;
  }
};

TEST_F(TurbulentOperations, LatentHeatReadsTheNodesRadiationOfTheStep) {
  fluxes.netShortwave[1] = 300.0;
  fluxes.netLongwave[1] = 200.0;
  computeLatentHeat(model.in(), airTemperature, humidity, Series{0.0, 18.0, 0.0}, wind, 1, fluxes.netShortwave,
                    fluxes.netLongwave, fluxes.latentHeat);
  const Evaporation expected =
      evaporation(25.0, 60.0, 3.0, 150.0, 18.0, 300.0, 200.0, Squaring::product);
  // Exact equality ties the fine-grid function to the product form of squaring; the literal below
  // catches a change that moves both sides alike.
  EXPECT_EQ(fluxes.latentHeat[1], expected.latentHeat);
  EXPECT_NEAR(fluxes.latentHeat[1], -374.57376271725474, 1e-9);
}

TEST_F(TurbulentOperations, PerNodeLatentGivesTheEvaporationRate) {
  // Unsteady node 1 lies on fine node trunc(1 * 2 - 1) = 1 (elevation 150 m); water at 18.
  const Evaporation e = latentHeatAtNode(model.in(), airTemperature, humidity, wind, 1, 1, 18.0, 300.0, 200.0);
  EXPECT_NEAR(e.radiationTerm, 1.5096876419177022e-07, 1e-20);
  EXPECT_NEAR(e.rate, 1.5235853487906651e-07, 1e-20);
  EXPECT_NEAR(e.latentHeat, -374.57376271725474, 1e-9);
}

TEST_F(TurbulentOperations, SensibleMethodTwoUsesTheLatentHeatOfTheSameStep) {
  model.flux.sensibleHeatMethod = SensibleHeatMethod::bowenRatioOfLatent;
  fluxes.latentHeat[1] = -80.0;
  // The series go in as air, water, wind, humidity, whereas computeLatentHeat takes air, humidity,
  // water, wind. All are of type Series, so the compiler cannot catch a swap.
  computeSensibleHeat(model.in(), Series{20.0, 0.0}, Series{0.0, 22.0, 20.0}, wind, Series{60.0, 0.0},
                      0, fluxes.latentHeat, fluxes.sensibleHeat, fixture.reporter);
  EXPECT_NEAR(fluxes.sensibleHeat[1], -9.157065283392564, 1e-12);
  // Water and air are both at 20 at node 2, so its flux is zero.
  EXPECT_EQ(fluxes.sensibleHeat[2], 0.0);
  EXPECT_TRUE(fixture.reporter.lines.empty());

  // Per node: unsteady node 1 (fine node 1), water at 18, the node's latent heat.
  EXPECT_EQ(sensibleHeatAtNode(model.in(), Series{20.0}, Series{2.0}, Series{60.0}, 0, 1, 18.0, -80.0, fixture.reporter),
            sensibleHeat(SensibleHeatMethod::bowenRatioOfLatent, 20.0, 60.0, 2.0, 150.0, 18.0, -80.0));
}

TEST_F(TurbulentOperations, SensibleMethodOneReadsTheScaledFineNodeElevation) {
  model.flux.sensibleHeatMethod = SensibleHeatMethod::windProfile;
  // With a spacing of 1.5, unsteady node 2 lies on fine node trunc(2 * 1.5 - 1) = 2
  // (elevation 100 m); water at 22.
  model.spacing.distanceStep = 1.5;
  // The fixture's spacing of 2 would put unsteady node 2 on trunc(2 * 2 - 1) = 3, past the last of
  // the three elevations.
  EXPECT_NEAR(sensibleHeatAtNode(model.in(), Series{20.0}, Series{2.0}, Series{50.0}, 0, 2, 22.0, 0.0, fixture.reporter),
              -11.251914673328265, 1e-12);
}

TEST_F(TurbulentOperations, WrongSensibleMethodReportsEveryCallAndGivesZero) {
  model.flux.sensibleHeatMethod = SensibleHeatMethod::unknown;
  // A leftover value shows that an unknown method overwrites the flux with zero instead of leaving
  // it alone.
  fluxes.sensibleHeat[0] = 3.0;
  computeSensibleHeat(model.in(), airTemperature, Series{20.0, 18.0, 22.0}, wind, humidity, 1, fluxes.latentHeat,
                      fluxes.sensibleHeat, fixture.reporter);
  const double node0 = sensibleHeatAtNode(model.in(), airTemperature, wind, humidity, 0, 0, 20.0, -80.0, fixture.reporter);
  const double node1 = sensibleHeatAtNode(model.in(), airTemperature, wind, humidity, 0, 1, 18.0, -80.0, fixture.reporter);
  const std::string line = "Wrong sensible heat methodology!!\n";
  // The fine-grid call covers three nodes but reports once; the two per-node calls add one line
  // each, which makes three.
  EXPECT_EQ(fixture.reporter.lines, std::vector<std::string>(3, "Wrong sensible heat methodology!!"));
  EXPECT_EQ(fixture.reporter.consoleText, line + line + line);
  EXPECT_EQ(fixture.reporter.logContents, line + line + line);
  EXPECT_EQ(fluxes.sensibleHeat, Series(3, 0.0));
  EXPECT_EQ(node0, 0.0);
  EXPECT_EQ(node1, 0.0);
}

}  // namespace
}  // namespace calvora
