/*
 * Compares runRungeKutta bit for bit with a reference that keeps its work matrices in full, and
 * with small cases worked by hand. An advanced step makes three heat exchange evaluations: stage 1
 * at the current temperatures, stage 2 at the predicted ones, and one at the new temperatures for
 * the following step. The net shortwave that an evaluation finds depends on this order, and
 * several tests check it through the recorded calls. That record is shared, so the first run's
 * calls are moved out before the reference runs.
 */
#include "schemes/runge_kutta.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "scheme_fixture.h"

namespace calvora::testing {
namespace {

// The scheme as the model describes it, with every work and flux matrix held per node
// and step: a column of a flux matrix keeps what the last evaluation of its step gave,
// and its net shortwave stays zero until the step assembles it.
FineGridResults referenceRungeKutta(const SchemeInputs& in, double initial, int32_t startHour,
                                    const FluxOperations& ops = fakeFluxOperations()) {
  SilentReporter reporter;
  const int n = in.grid.nodeCount, nt = in.grid.timeStepCount;
  const double dt = in.grid.stepSeconds;
  const Series& qf = in.reach.flows.faceDischargePerStep;
  const Series& ql = in.reach.flows.groundwaterInflowPerStep;
  const Series& tg = in.reach.bed.groundwaterTemperature;
  const Series& tu = in.forcing.upstreamTemperature;
  FineGridResults results;
  Matrix& T = results.waterTemperature;
  T.assign(n, Series(nt, 0.0));
  results.totalEnergyFlux.assign(n, Series(nt, 0.0));
  FineGridFluxes f = zeroFineGridFluxes(n);
  const ShortwaveSides& sw = f.sides;
  for (int i = 0; i < n; ++i) T[i][0] = initial;
  // Node 0 is prescribed: its whole row, column 0 included, is the upstream series, and the loops
  // that compute rates start at node 1.
  for (int t = 0; t < nt; ++t) T[0][t] = tu[t];
  Series working(n, initial);
  Matrix k1(n, Series(nt, 0.0)), tp = k1, k2 = k1, f1 = k1, f2 = k1;
  Matrix direct2 = k1, diffuse2 = k1, net2 = k1;
  Matrix direct = k1, diffuse = k1, net = k1, longwave = k1, latent = k1, sensible = k1, bed = k1;
  // Runs the heat exchange for step t with the net shortwave stored for that step and overwrites
  // the step's four heat flux columns. A later evaluation of the same step replaces an earlier
  // one, so the totals at the end hold the last.
  const auto heatExchange = [&](int t, const Series& water) {
    for (int i = 0; i < n; ++i) f.netShortwave[i] = net[i][t];
    ops.evaluateHeatExchange(in, t, water, f, reporter);
    for (int i = 0; i < n; ++i) {
      longwave[i][t] = f.netLongwave[i];
      latent[i][t] = f.latentHeat[i];
      sensible[i][t] = f.sensibleHeat[i];
      bed[i][t] = f.bedHeat[i];
    }
  };
  // Stage 1 of step 0 evaluates the same step again. Both calls have to stay, because the recorded
  // call sequence is compared as well.
  ops.evaluateShortwave(in, 0, f.sides, reporter);
  heatExchange(0, working);
  std::vector<int> hour(nt);
  // Whole blocks of 60 steps take one hour each, and the steps left over take the hour after them:
  // 130 steps from 23 give 60 at 23, 60 at 0 and ten at 1.
  int h = startHour, m = static_cast<int>(std::floor(nt / 60.0)), k = 0;
  for (int b = 0; b < m; ++b) {
    for (int j = 0; j < 60; ++j) hour[k++] = h;
    h = h + 1 <= 23 ? h + 1 : h - 23;
  }
  for (; k < nt; ++k) hour[k] = h;
  auto side1 = [&](int t) { return hour[t] >= 0 && hour[t] < 12; };
  // Column 0 gets its sides here because with a single step the loop below fills nothing, and the
  // totals at the end still read it.
  for (int i = 0; i < n; ++i) {
    direct[i][0] = side1(0) ? sw.directSide1[i] : sw.directSide2[i];
    diffuse[i][0] = side1(0) ? sw.diffuseSide1[i] : sw.diffuseSide2[i];
  }
  for (int t = 0; t < nt; ++t) {
    if (t == nt - 1) continue;
    ops.evaluateShortwave(in, t, f.sides, reporter);
    // The exchange runs before net[i][t] is assembled, so stage 1 sees a net shortwave of zero and
    // stage 2 sees the assembled value. Moving the assembly up would change fluxes that depend on
    // it.
    heatExchange(t, working);
    for (int i = 0; i < n; ++i) {
      direct[i][t] = side1(t) ? sw.directSide1[i] : sw.directSide2[i];
      diffuse[i][t] = side1(t) ? sw.diffuseSide1[i] : sw.diffuseSide2[i];
      net[i][t] = direct[i][t] + diffuse[i][t];
      f1[i][t] = (((longwave[i][t] + net[i][t]) + latent[i][t]) + sensible[i][t]) + bed[i][t];
    }
    for (int i = 1; i < n; ++i) {
      const double v = in.reach.flows.volume[i];
      // Each face contributes half the temperature difference across it, times discharge over
      // volume. At the last node the downstream difference is that of a value with itself, so the
      // term is zero there.
      const double a = (0.5 * T[i - 1][t] - 0.5 * T[i][t]) * (qf[i] / v);
      const double b = i <= n - 2 ? (0.5 * T[i][t] - 0.5 * T[i + 1][t]) * (qf[i + 1] / v)
                                  : (0.5 * T[i][t] - 0.5 * T[i][t]) * (qf[n - 1] / v);
      const double g = (tg[i] - T[i][t]) * (ql[i] / v);
      // This is a rate per second: 200 * 10 / 4182000 / 5 is about 0.0000956, and a step of 60 s
      // makes 0.00574 of it.
      const double sh = ((in.reach.geometry.topWidth[i] * f1[i][t]) / 4182000.0) / in.reach.geometry.flowArea[i];
      k1[i][t] = ((a + b) + g) + sh;
    }
    // The predictor is a full step along k1. Node 0 takes the upstream temperature of t, not of t
    // + 1.
    tp[0][t] = tu[t];
    for (int i = 1; i < n; ++i) tp[i][t] = k1[i][t] * dt + T[i][t];
    for (int i = 0; i < n; ++i) working[i] = tp[i][t];
    // Stage 2 keeps the forcing of step t and changes just the water temperatures. Its heat fluxes
    // replace those of stage 1 in column t, while net2 goes into f2 and not into net.
    ops.evaluateShortwave(in, t, f.sides, reporter);
    heatExchange(t, working);
    for (int i = 0; i < n; ++i) {
      direct2[i][t] = side1(t) ? sw.directSide1[i] : sw.directSide2[i];
      diffuse2[i][t] = side1(t) ? sw.diffuseSide1[i] : sw.diffuseSide2[i];
      net2[i][t] = direct2[i][t] + diffuse2[i][t];
      f2[i][t] = (((net2[i][t] + longwave[i][t]) + latent[i][t]) + sensible[i][t]) + bed[i][t];
    }
    for (int i = 1; i < n; ++i) {
      const double v = in.reach.flows.volume[i];
      const double a = (0.5 * tp[i - 1][t] - 0.5 * tp[i][t]) * (qf[i] / v);
      const double b = i <= n - 2 ? (0.5 * tp[i][t] - 0.5 * tp[i + 1][t]) * (qf[i + 1] / v)
                                  : (0.5 * tp[i][t] - 0.5 * tp[i][t]) * (qf[n - 1] / v);
      const double g = (ql[i] / v) * (tg[i] - tp[i][t]);
      const double sh = ((f2[i][t] * in.reach.geometry.topWidth[i]) / 4182000.0) / in.reach.geometry.flowArea[i];
      k2[i][t] = ((a + b) + g) + sh;
    }
    // The mean of the two rates moves a node on from its old temperature, not from the predictor.
    for (int i = 1; i < n; ++i) T[i][t + 1] = ((k1[i][t] * 0.5 + k2[i][t] * 0.5) * dt) + T[i][t];
    for (int i = 0; i < n; ++i) working[i] = T[i][t + 1];
    // Column t + 1 of net is still zero here. In the last column the heat fluxes of this
    // evaluation stay for the totals; in earlier ones the stages of the next pass overwrite them.
    ops.evaluateShortwave(in, t + 1, f.sides, reporter);
    heatExchange(t + 1, working);
    for (int i = 0; i < n; ++i) {
      direct[i][t + 1] = side1(t + 1) ? sw.directSide1[i] : sw.directSide2[i];
      diffuse[i][t + 1] = side1(t + 1) ? sw.diffuseSide1[i] : sw.diffuseSide2[i];
    }
  }
  for (int i = 0; i < n; ++i) {
    for (int t = 0; t < nt; ++t) {
      // The last column of net was not assembled in the loop, so it is filled here, after its heat
      // fluxes were computed with zero.
      net[i][t] = direct[i][t] + diffuse[i][t];
      results.totalEnergyFlux[i][t] = ((((net[i][t] + longwave[i][t]) + latent[i][t]) + sensible[i][t]) + bed[i][t]);
    }
  }
  return results;
}

class RungeKuttaTest : public SchemeTest {
 protected:
  SchemeSettings settings{0, 15.0, 0};
  FineGridResults run() { return runRungeKutta(model.in(), settings, reporter, fakeFluxOperations()); }
};

struct RunCase {
  int32_t nodes, steps, startHour;
  uint32_t seed;
};

class RungeKuttaIdentityTest : public RungeKuttaTest, public ::testing::WithParamInterface<RunCase> {};

TEST_P(RungeKuttaIdentityTest, WholeRunMatchesTheSchemeWithFullWorkMatrices) {
  const RunCase c = GetParam();
  makeReach(c.nodes, c.steps);
  randomizeReach(c.seed, 1000.0);
  fakeFluxes().kind = FakeFluxKind::coupled;
  // runRungeKutta takes the start hour from the settings and the reference takes it as an
  // argument, so both must get the same value.
  settings.startHour = c.startHour;
  const FineGridResults results = run();
  const std::vector<HeatExchangeCall> calls = std::move(fakeFluxes().calls);
  fakeFluxes().calls.clear();
  const FineGridResults expected = referenceRungeKutta(model.in(), settings.initialWaterTemperature, c.startHour);
  expectSameBits(results.waterTemperature, expected.waterTemperature, "waterTemperature");
  expectSameBits(results.totalEnergyFlux, expected.totalEnergyFlux, "totalEnergyFlux");
  expectSameCalls(calls, fakeFluxes().calls);
}

// The case with 130 steps starts at 23 and passes midnight; the one with a single step does not
// advance at all.
INSTANTIATE_TEST_SUITE_P(Reaches, RungeKuttaIdentityTest,
                         ::testing::Values(RunCase{2, 3, 0, 11}, RunCase{3, 2, 11, 12}, RunCase{9, 7, 6, 13},
                                           RunCase{25, 130, 23, 14}, RunCase{4, 1, 0, 15}));

TEST(RungeKuttaExampleTest, RunWithSetUpAndFluxesMatchesTheSchemeWithFullWorkMatrices) {
  ExampleState example(3, 60);
  ASSERT_TRUE(example.results);
  const std::vector<HeatExchangeCall> calls = std::move(fakeFluxes().calls);
  ASSERT_EQ(example.results->waterTemperature.size(), 60u);
  // One evaluation comes before the loop and three for each of the 23 advanced steps, 70 in all.
  ASSERT_EQ(calls.size(), 1u + 23u * 3u);
  fakeFluxes().calls.clear();
  const FineGridResults expected =
      referenceRungeKutta(example.in(), 14.0, 0, recordedStandardFluxOperations());
  expectSameBits(example.results->waterTemperature, expected.waterTemperature, "waterTemperature");
  expectSameBits(example.results->totalEnergyFlux, expected.totalEnergyFlux, "totalEnergyFlux");
  expectSameCalls(calls, fakeFluxes().calls);
}

TEST(HourOfDaySeriesTest, BlocksOfSixtyStepsShareAnHour) {
  const IntSeries hours = buildHourOfDaySeries(23, 130);
  ASSERT_EQ(hours.size(), 130u);
  for (int t = 0; t < 60; ++t) EXPECT_EQ(hours[t], 23);
  for (int t = 60; t < 120; ++t) EXPECT_EQ(hours[t], 0);
  for (int t = 120; t < 130; ++t) EXPECT_EQ(hours[t], 1);
  EXPECT_EQ(buildHourOfDaySeries(5, 59), IntSeries(59, 5));
  EXPECT_EQ(buildHourOfDaySeries(30, 61).back(), 7);  // 30 + 1 > 23 gives 30 - 23
  EXPECT_TRUE(buildHourOfDaySeries(0, 0).empty());
}

TEST_F(RungeKuttaTest, ZeroFlowsAndFluxesKeepTheTemperatureButNodeZeroFollowsUpstream) {
  makeReach(4, 4);
  model.forcing.upstreamTemperature = {20.0, 21.0, 22.0, 23.0};
  const FineGridResults results = run();
  EXPECT_EQ(results.waterTemperature[0], (Series{20.0, 21.0, 22.0, 23.0}));
  for (int i = 1; i < 4; ++i) EXPECT_EQ(results.waterTemperature[i], Series(4, 15.0));
}

TEST_F(RungeKuttaTest, ConstantSurfaceFluxHeatsByOneStepPerStage) {
  makeReach(3, 4);
  fakeFluxes().kind = FakeFluxKind::constant;
  fakeFluxes().constantFlux = 200.0;
  const FineGridResults results = run();
  // A constant flux gives both stages the same rate, so their mean is one plain step of 0.00574
  // and the last column reaches about 15.0172. Node 0 is left out below because it follows the
  // upstream series.
  const double perStep = 200.0 * 10.0 * 60.0 / (4182000.0 * 5.0);
  for (int i = 1; i < 3; ++i) {
    for (int t = 0; t < 4; ++t) EXPECT_NEAR(results.waterTemperature[i][t], 15.0 + t * perStep, 1e-12);
  }
  // Not multiplied by 60, unlike Crank-Nicolson.
  for (const Series& row : results.totalEnergyFlux) EXPECT_EQ(row, Series(4, 200.0));
}

TEST_F(RungeKuttaTest, WarmInflowAdvectsDownstream) {
  makeReach(5, 60);
  // Each step passes 3 * 60 = 180 through a node volume of 1000, so the front needs about 28 steps
  // for the five nodes and is well past the last one at step 59.
  model.reach.flows.faceDischargePerStep.assign(6, 0.05 * 60.0);
  model.forcing.upstreamTemperature.assign(60, 25.0);
  const FineGridResults results = run();
  const Matrix& T = results.waterTemperature;
  // While the front passes every node is warmer than the next one; later the last
  // node has warmed as well.
  for (int t : {2, 5, 10}) {
    for (int i = 0; i + 1 < 5; ++i) EXPECT_GT(T[i][t], T[i + 1][t]) << i << " " << t;
    EXPECT_GT(T[4][t], 15.0);
  }
  EXPECT_GT(T[4][59], 20.0);
}

TEST_F(RungeKuttaTest, TwoNodesUpdateOnlyTheLastNode) {
  makeReach(2, 2);
  model.reach.flows.faceDischargePerStep = {60.0, 60.0, 60.0};
  model.forcing.upstreamTemperature = {25.0, 25.0};
  const FineGridResults results = run();
  // k1 = (12.5 - 7.5) * 0.06 = 0.3; predictor 15 + 18 = 33; k2 = (12.5 - 16.5) * 0.06.
  const double k1 = (0.5 * 25.0 - 0.5 * 15.0) * (60.0 / 1000.0);
  const double tp = k1 * 60.0 + 15.0;
  const double k2 = (0.5 * 25.0 - 0.5 * tp) * (60.0 / 1000.0);
  // The result is (0.15 - 0.12) * 60 + 15 = 16.8. k2 is negative because the predictor, 33, lies
  // above the inflow of 25. The sum is grouped as in the scheme, since the comparison is exact.
  EXPECT_EQ(results.waterTemperature[1][1], ((k1 * 0.5 + k2 * 0.5) * 60.0) + 15.0);
}

TEST_F(RungeKuttaTest, StageOneLatentHeatSeesTheStaleNetShortwave) {
  makeReach(2, 3);
  fakeFluxes().kind = FakeFluxKind::coupled;
  // The radiation rises by 100 per step, so each value seen tells its step: 101, 202 and 303 on
  // side 1.
  model.forcing.directRadiation = {100.0, 200.0, 300.0};
  const FineGridResults results = run();
  // Per advanced step: stage 1 (net shortwave of the column still zero), stage 2 (the
  // assembled value 101), then the new step's evaluation (column not yet assembled).
  EXPECT_EQ(fakeFluxes().heatExchangeSteps, (std::vector<int32_t>{0, 0, 0, 1, 1, 1, 2}));
  EXPECT_EQ(fakeFluxes().latentSawNetShortwave,
            (std::vector<double>{0.0, 0.0, 101.0, 0.0, 0.0, 202.0, 0.0}));
  // The written total of the last column takes the column's net shortwave of its side
  // (303), with the fluxes of the step's own evaluation that saw zero.
  const FineGridFluxes& last = fakeFluxes().calls.back().after;
  EXPECT_EQ(results.totalEnergyFlux[1][2],
            (((303.0 + last.netLongwave[1]) + last.latentHeat[1]) + last.sensibleHeat[1]) + last.bedHeat[1]);
}

TEST_F(RungeKuttaTest, BankSideSwitchesAtNoon) {
  makeReach(2, 130);
  fakeFluxes().kind = FakeFluxKind::coupled;
  model.forcing.directRadiation.assign(130, 400.0);
  // Starting at 11 puts step 60 at 12 h and the last ten steps at 13 h.
  settings.startHour = 11;
  const FineGridResults results = run();
  // The second stage of step t sees the net shortwave assembled from the side of its
  // hour (call 3t + 2): side 1 (400 * 1.01) at 11 h, side 2 (400 * 0.5 + node 1's
  // diffuse 1) at noon.
  const std::vector<double>& seen = fakeFluxes().latentSawNetShortwave;
  // Call 0 comes before the loop. Step t then has calls 3t + 1 and 3t + 2 for its stages and 3t +
  // 3 for the evaluation at the new temperatures, which makes 388 for 129 advanced steps.
  ASSERT_EQ(seen.size(), 3u * 129u + 1u);
  EXPECT_EQ(seen[3 * 59 + 2], 404.0);
  EXPECT_EQ(seen[3 * 60 + 2], 201.0);
  // The last column (13 h): node 1's side-2 shortwave, 200 direct and 1 diffuse.
  const FineGridFluxes& last = fakeFluxes().calls.back().after;
  EXPECT_EQ(results.totalEnergyFlux[1][129],
            (((201.0 + last.netLongwave[1]) + last.latentHeat[1]) + last.sensibleHeat[1]) + last.bedHeat[1]);
}

TEST_F(RungeKuttaTest, ConsoleAndLogLinesOfEveryStep) {
  makeReach(2, 2);
  // Node 0 follows the upstream 16 and node 1 stays at 15, so both averages come out as 15.5.
  model.forcing.upstreamTemperature = {16.0, 16.0};
  run();
  EXPECT_EQ(reporter.lines, (std::vector<std::string>{"0 time step out of 2 completed.",
                                                      "... Runge-Kutta modeling methodology is done!"}));
  EXPECT_EQ(reporter.consoleText,
            "*** The Average of the T_K1:  15.5\n"
            "*** The Average of the initialT_T0:  15.5\n"
            "0 time step out of 2 completed.\n"
            "... Runge-Kutta modeling methodology is done!\n");
  EXPECT_EQ(reporter.logContents,
            "*** The Average of the T_K1:  15.500000\n"
            "*** The Average of the initialT_T0:  15.500000\n"
            "0 time step out of 2 completed.\n"
            "... Runge-Kutta modeling methodology is done!\n");
}

TEST_F(RungeKuttaTest, SingleStepKeepsTheInitialState) {
  makeReach(3, 1);
  model.forcing.upstreamTemperature = {18.0};
  const FineGridResults results = run();
  // Even without an advance node 0 shows the upstream 18 and not the initial 15.
  EXPECT_EQ(results.waterTemperature, (Matrix{{18.0}, {15.0}, {15.0}}));
  EXPECT_EQ(results.totalEnergyFlux, (Matrix{{0.0}, {0.0}, {0.0}}));
  EXPECT_EQ(reporter.consoleText, "... Runge-Kutta modeling methodology is done!\n");
  EXPECT_EQ(reporter.logContents, "... Runge-Kutta modeling methodology is done!\n");
}

}  // namespace
}  // namespace calvora::testing
