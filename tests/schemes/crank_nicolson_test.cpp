/*
 * Holds runCrankNicolson to a plainly written reference of the same scheme, bit for bit, and to
 * small cases worked by hand. The reference builds full coefficient matrices and a dense system
 * per step, while both sides take their heat fluxes from the same kind of FluxOperations. The heat
 * exchange calls are recorded in shared state, so a test moves the calls of the first run away
 * before it starts the second. The bracketing of the sums matters: regrouping them can change the
 * last bits and break the comparison.
 */
#include "schemes/crank_nicolson.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "scheme_fixture.h"
#include "support/dense_elimination.h"

namespace calvora::testing {
namespace {

// Fills column t of the energy matrix from the fluxes at the given water temperatures. The
// shortwave goes first because the heat exchange reads f.netShortwave. Hours from 0 up to but not
// including 12 take side 1, so 11 gives side 1 and 12 gives side 2. The factor 60 is part of the
// stored total: fluxes that add up to 200 are stored as 12000.
void referenceFluxes(const FluxOperations& ops, const SchemeInputs& in, int t,
                     const Series& water, FineGridFluxes& f, Matrix& energy, Reporter& reporter) {
  ops.evaluateShortwave(in, t, f.sides, reporter);
  const bool side1 = in.forcing.hourOfDay[t] >= 0 && in.forcing.hourOfDay[t] < 12;
  for (int i = 0; i < in.grid.nodeCount; ++i) {
    f.direct[i] = side1 ? f.sides.directSide1[i] : f.sides.directSide2[i];
    f.diffuse[i] = side1 ? f.sides.diffuseSide1[i] : f.sides.diffuseSide2[i];
    f.netShortwave[i] = f.direct[i] + f.diffuse[i];
  }
  ops.evaluateHeatExchange(in, t, water, f, reporter);
  for (int i = 0; i < in.grid.nodeCount; ++i) {
    energy[i][t] =
        ((((f.netShortwave[i] + f.netLongwave[i]) + f.latentHeat[i]) + f.sensibleHeat[i]) + f.bedHeat[i]) * 60.0;
  }
}

// The scheme as the model describes it: coefficient matrices for every step (of the
// flows of every step, which are those of the node), the dense augmented matrix and
// the dense elimination with partial pivoting.
FineGridResults referenceCrankNicolson(const SchemeInputs& in, double initial,
                                       const FluxOperations& ops = fakeFluxOperations()) {
  SilentReporter reporter;
  // At least two nodes are needed once there is a step to advance, since R[0] reads T[1].
  const int n = in.grid.nodeCount, nt = in.grid.timeStepCount;
  const double dt = in.grid.stepSeconds;
  // There is one more face than nodes: face i is the upstream side of node i and face i + 1 its
  // downstream side.
  Matrix qf(n + 1, Series(nt)), ql(n, Series(nt));
  for (int i = 0; i <= n; ++i) qf[i].assign(nt, in.reach.flows.faceDischargePerStep[i]);
  for (int i = 0; i < n; ++i) ql[i].assign(nt, in.reach.flows.groundwaterInflowPerStep[i]);
  const Series& tu = in.forcing.upstreamTemperature;
  const Series& tg = in.reach.bed.groundwaterTemperature;
  Matrix lowN(n, Series(nt)), upN = lowN, downN = lowN, latN = lowN, diagN = lowN, uppN = lowN;
  Matrix lowO = lowN, upO = lowN, downO = lowN, latO = lowN, uppO = lowN, diagO = lowN, weight = lowN;
  for (int i = 0; i < n; ++i) {
    const double v = in.reach.flows.volume[i];
    // The N matrices take their flows from t + 1, so the last step has no entry. They form the
    // left side for the unknown temperatures; the O matrices below weigh the known ones.
    for (int t = 0; t <= nt - 2; ++t) {
      lowN[i][t] = qf[i][t + 1] * dt / (v * (-4.0));
      upN[i][t] = qf[i][t + 1] * dt / (v * 4.0);
      downN[i][t] = qf[i + 1][t + 1] * dt / (v * 4.0);
      latN[i][t] = ql[i][t + 1] * dt / (v + v);
      diagN[i][t] = ((upN[i][t] + 1.0) - downN[i][t]) + latN[i][t];
      uppN[i][t] = qf[i + 1][t + 1] * dt / (v * 4.0);
    }
  }
  for (int i = 0; i < n; ++i) {
    const double v = in.reach.flows.volume[i];
    for (int t = 0; t <= nt - 1; ++t) {
      lowO[i][t] = qf[i][t] * dt / (v * (-4.0));
      upO[i][t] = qf[i][t] * dt / (v * 4.0);
      downO[i][t] = qf[i + 1][t] * dt / (v * 4.0);
      latO[i][t] = ql[i][t] * dt / (v + v);
      uppO[i][t] = qf[i + 1][t] * dt / (v * 4.0);
    }
    for (int t = 0; t <= nt - 1; ++t) {
      diagO[i][t] = ((lowO[i][t] + 1.0) + uppO[i][t]) - latO[i][t];
      // Groundwater brings its own temperature only where it flows in. A negative inflow gets
      // weight 0 and acts through latO and latN alone.
      weight[i][t] = ql[i][t] < 0 ? 0 : ql[i][t] * dt / in.reach.flows.volume[i];
    }
  }
  FineGridResults results;
  Matrix& T = results.waterTemperature;
  Matrix& energy = results.totalEnergyFlux;
  T.assign(n, Series(nt, 0.0));
  energy.assign(n, Series(nt, 0.0));
  for (int i = 0; i < n; ++i) T[i][0] = initial;
  Series working(n, initial);
  FineGridFluxes f = zeroFineGridFluxes(n);
  // Step 0 has to be evaluated before the loop, because the first system takes its source term
  // from column 0 of energy.
  referenceFluxes(ops, in, 0, working, f, energy, reporter);
  Matrix m(n, Series(n + 1, 0.0));
  for (int t = 0; t < nt; ++t) {
    // The last column has no later one to solve for, so nt steps mean nt - 1 systems.
    if (t == nt - 1) continue;
    Series S(n), R(n);
    // The energy total already carries its factor 60, and the step length comes on top. A flux of
    // 200, width 10, area 5 and a 60 s step give 12000 * 10 * 60 / 4182000 / 5 = 0.3443.
    for (int i = 0; i < n; ++i)
      S[i] = (((energy[i][t] * in.reach.geometry.topWidth[i]) * dt) / 4182000.0) / in.reach.geometry.flowArea[i];
    R[0] = ((((tu[t] * upO[0][t]) + (diagO[0][t] * T[0][t])) - (downO[0][t] * T[1][t])) + (tg[0] * weight[0][t])) +
           S[0];
    // The upstream temperature at t + 1 is known, so its term moves to the right side. lowO is
    // negative for a positive discharge, so the subtraction adds the inflow's share.
    R[0] = R[0] - lowO[0][t] * tu[t + 1];
    for (int i = 1; i < n; ++i) {
      // Beyond the outlet the last node's own temperature takes the neighbour's place, which is a
      // zero gradient. The last diagonal below gets uppN added for the same reason.
      const double next = i <= n - 2 ? T[i + 1][t] : T[n - 1][t];
      R[i] = ((((T[i - 1][t] * upO[i][t]) + (diagO[i][t] * T[i][t])) - (next * downO[i][t])) +
              (weight[i][t] * tg[i])) +
             S[i];
    }
    // Pass r also writes the entry under the diagonal in row r + 1, so the loop stops one row
    // early and the last diagonal is set on its own.
    for (int r = 0; r <= n - 2; ++r) {
      m[r + 1][r] = lowN[r + 1][t];
      m[r][r] = diagN[r][t];
      m[r][r + 1] = uppN[r][t];
    }
    m[n - 1][n - 1] = diagN[n - 1][t] + uppN[n - 1][t];
    for (int i = 0; i < n; ++i) m[i][n] = R[i];
    const Series x = referenceElimination(m);
    // Each step rewrites just the three diagonals and the right side; anything left elsewhere in
    // the matrix would enter the next system.
    for (auto& row : m) std::fill(row.begin(), row.end(), 0.0);
    for (int i = 0; i < n; ++i) T[i][t + 1] = x[i];
    // The fluxes of t + 1 are taken at the temperatures just solved and become the source of the
    // next system, so each step is evaluated once.
    for (int i = 0; i < n; ++i) working[i] = T[i][t + 1];
    referenceFluxes(ops, in, t + 1, working, f, energy, reporter);
  }
  return results;
}

class CrankNicolsonTest : public SchemeTest {
 protected:
  SchemeSettings settings{0, 15.0, 0};
  // Reads the model, the settings and the fakes at the time of the call, so a test has to set them
  // up first.
  FineGridResults run() { return runCrankNicolson(model.in(), settings, reporter, fakeFluxOperations()); }
};

struct RunCase {
  int32_t nodes, steps;
  double volumeScale;  // small volumes make the systems lose diagonal dominance
  uint32_t seed;
};

class CrankNicolsonIdentityTest : public CrankNicolsonTest, public ::testing::WithParamInterface<RunCase> {};

TEST_P(CrankNicolsonIdentityTest, WholeRunIsBitIdenticalToTheDenseScheme) {
  const RunCase c = GetParam();
  makeReach(c.nodes, c.steps);
  randomizeReach(c.seed, c.volumeScale);
  fakeFluxes().kind = FakeFluxKind::coupled;
  const FineGridResults results = run();
  const std::vector<HeatExchangeCall> calls = std::move(fakeFluxes().calls);

  // A moved-from vector has no guaranteed content, so it is cleared before the reference run
  // records into it.
  fakeFluxes().calls.clear();
  const FineGridResults expected = referenceCrankNicolson(model.in(), settings.initialWaterTemperature);
  // The temperatures hold every system's solution; the calls every step's fluxes.
  expectSameBits(results.waterTemperature, expected.waterTemperature, "waterTemperature");
  expectSameBits(results.totalEnergyFlux, expected.totalEnergyFlux, "totalEnergyFlux");
  expectSameCalls(calls, fakeFluxes().calls);
}

// The coefficients divide by the volume, so the scales 3.0 and 0.2 enlarge them and bring in
// systems where partial pivoting can swap rows. The first four cases keep large volumes.
INSTANTIATE_TEST_SUITE_P(Reaches, CrankNicolsonIdentityTest,
                         ::testing::Values(RunCase{2, 4, 1000.0, 1}, RunCase{3, 5, 1000.0, 2},
                                           RunCase{7, 6, 1000.0, 3}, RunCase{30, 5, 1000.0, 4},
                                           RunCase{2, 4, 3.0, 5}, RunCase{5, 5, 3.0, 6},
                                           RunCase{40, 4, 3.0, 7}, RunCase{12, 3, 0.2, 8}));

TEST(CrankNicolsonExampleTest, RunWithSetUpAndFluxesIsBitIdenticalToTheDenseScheme) {
  // The constructor performs the whole run: results, recorded calls and reporter text are read
  // straight after it. The first argument picks the scheme, 1 here, and 60 is the number of nodes.
  ExampleState example(1, 60);
  ASSERT_TRUE(example.results);
  const Matrix& temperature = example.results->waterTemperature;
  const std::vector<HeatExchangeCall> calls = std::move(fakeFluxes().calls);
  ASSERT_EQ(temperature.size(), 60u);
  ASSERT_EQ(temperature[0].size(), 24u);
  EXPECT_TRUE(std::isfinite(temperature[30][23]));
  // Guards against agreement between two runs that both left the water at its starting 14.0.
  EXPECT_NE(temperature[30][23], 14.0);
  ASSERT_EQ(calls.size(), 24u);
  fakeFluxes().calls.clear();
  const FineGridResults expected =
      referenceCrankNicolson(example.in(), 14.0, recordedStandardFluxOperations());
  expectSameBits(temperature, expected.waterTemperature, "waterTemperature");
  expectSameBits(example.results->totalEnergyFlux, expected.totalEnergyFlux, "totalEnergyFlux");
  expectSameCalls(calls, fakeFluxes().calls);
  // The method choice announces the scheme and the shading method, between blank lines
  // on the console and as log lines, before the scheme's first average line.
  EXPECT_TRUE(example.reporter.consoleText.starts_with(
      "\nSolving the Crank-Nicolson method...\n\n"
      "\nSolving SW/LW Rad. Flux based on fixed coverage percentage values...\n\n"
      "*** The Average of the initialT_T0:  "));
  EXPECT_TRUE(example.reporter.logContents.starts_with(
      "Solving the Crank-Nicolson method...\n"
      "Solving SW/LW Rad. Flux based on fixed coverage percentage values...\n"
      "*** The Average of the initialT_T0:  "));
  EXPECT_EQ(example.reporter.lines.back(), "... Crank-Nicolson modeling methodology is done!");
}

TEST_F(CrankNicolsonTest, ZeroFlowsAndFluxesKeepTheTemperature) {
  makeReach(4, 5);
  // With zero discharge the off-diagonals vanish and the diagonal is 1, so each solution equals
  // its right side and can be compared exactly.
  const FineGridResults results = run();
  ASSERT_EQ(results.waterTemperature.size(), 4u);
  for (const Series& row : results.waterTemperature) EXPECT_EQ(row, Series(5, 15.0));
}

TEST_F(CrankNicolsonTest, ConstantSurfaceFluxHeatsBySixtyTimesTheStep) {
  makeReach(3, 4);
  fakeFluxes().kind = FakeFluxKind::constant;
  fakeFluxes().constantFlux = 200.0;
  const FineGridResults results = run();
  // One 60 is the step length, the other the factor inside the energy total. The rise is 0.3443
  // per step, so the last column reaches about 16.033.
  const double perStep = 60.0 * 60.0 * 200.0 * 10.0 / (4182000.0 * 5.0);
  for (int i = 0; i < 3; ++i) {
    for (int t = 0; t < 4; ++t) {
      EXPECT_NEAR(results.waterTemperature[i][t], 15.0 + t * perStep, 1e-12);
      EXPECT_EQ(results.totalEnergyFlux[i][t], 200.0 * 60.0);
    }
  }
}

TEST_F(CrankNicolsonTest, WarmInflowAdvectsDownstream) {
  makeReach(6, 40);
  // Each step passes 6 * 60 = 360 through a node volume of 1000. The front therefore needs about
  // 17 steps for the six nodes and is well past the outlet by step 39.
  model.reach.flows.faceDischargePerStep.assign(7, 0.1 * 60.0);
  model.forcing.upstreamTemperature.assign(40, 25.0);
  const FineGridResults results = run();
  const Matrix& T = results.waterTemperature;
  // The front moves down the reach: while it passes, every node is warmer than the
  // next one and than the initial water; later the last node has warmed as well.
  for (int t : {2, 5, 10}) {
    for (int i = 0; i + 1 < 6; ++i) EXPECT_GT(T[i][t], T[i + 1][t]) << i << " " << t;
    EXPECT_GT(T[5][t], 15.0);
  }
  EXPECT_GT(T[5][39], 20.0);
}

TEST_F(CrankNicolsonTest, TwoNodesGiveTheZeroGradientOutlet) {
  makeReach(2, 2);
  model.reach.flows.faceDischargePerStep = {60.0, 60.0, 60.0};
  model.forcing.upstreamTemperature = {20.0, 20.0};
  const FineGridResults results = run();
  // Coefficient c = 60 * 60 / 4000 = 0.9; row 0: x0 + c x1 = R0, row 1 (diagonal plus
  // upper): -c x0 + (1 + c) x1 = R1, with R0 = 20c + 15 - 15c + 20c and R1 = 15c + 15 - 15c.
  const double c = 0.9;
  const double r0 = 15.0 + 25.0 * c, r1 = 15.0;
  // Putting x0 = R0 - c x1 into row 1 leaves x1 alone: (15 + 0.9 * 37.5) / 2.71 = 17.989, and from
  // it x0 = 21.310.
  const double x1 = (r1 + c * r0) / ((1.0 + c) + c * c);
  EXPECT_NEAR(results.waterTemperature[1][1], x1, 1e-12);
  EXPECT_NEAR(results.waterTemperature[0][1], r0 - c * x1, 1e-12);
}

TEST_F(CrankNicolsonTest, SingleStepKeepsTheInitialStateAndPrintsNoProgress) {
  makeReach(3, 1);
  fakeFluxes().kind = FakeFluxKind::constant;
  fakeFluxes().constantFlux = 7.0;
  // No system is solved, but step 0 still gets its one flux evaluation, and the total is 7 * 60 =
  // 420.
  const FineGridResults results = run();
  EXPECT_EQ(results.waterTemperature, (Matrix{{15.0}, {15.0}, {15.0}}));
  EXPECT_EQ(results.totalEnergyFlux, (Matrix{{420.0}, {420.0}, {420.0}}));
  EXPECT_EQ(reporter.lines, std::vector<std::string>{"... Crank-Nicolson modeling methodology is done!"});
  EXPECT_EQ(reporter.consoleText, "... Crank-Nicolson modeling methodology is done!\n");
  EXPECT_EQ(fakeFluxes().heatExchangeSteps, std::vector<int32_t>{0});
}

TEST_F(CrankNicolsonTest, BankSideFollowsTheHourOfEachColumn) {
  makeReach(2, 2);
  fakeFluxes().kind = FakeFluxKind::coupled;
  model.forcing.directRadiation = {400.0, 400.0};
  // The two hours lie on either side of the switch; 12 itself already belongs to side 2.
  model.forcing.hourOfDay = {11.0, 12.0};
  const FineGridResults results = run();
  // The latent heat reads the net shortwave assembled just before it: side 1 (400 *
  // 1.01) at step 0, side 2 (400 * 0.5, and the diffuse part of node 1) at step 1.
  EXPECT_EQ(fakeFluxes().latentSawNetShortwave, (std::vector<double>{404.0, 201.0}));
  // The total flux of each column holds the net shortwave of its side.
  const HeatExchangeCall& last = fakeFluxes().calls.back();
  EXPECT_EQ(results.totalEnergyFlux[1][1],
            ((((200.0 + 1.0) + last.after.netLongwave[1]) + last.after.latentHeat[1]) + last.after.sensibleHeat[1] +
             last.after.bedHeat[1]) *
                60.0);
}

TEST_F(CrankNicolsonTest, ConsoleAndLogLinesOfEveryStep) {
  makeReach(2, 3);
  model.forcing.upstreamTemperature.assign(3, 15.0);
  // 15.25 is exact in binary and shows both number formats: the console prints it short, the log
  // with six decimals. Three steps give two progress lines, because the last step is not advanced.
  settings.initialWaterTemperature = 15.25;
  run();
  EXPECT_EQ(reporter.lines, (std::vector<std::string>{"0 time step out of 3 completed.",
                                                      "1 time step out of 3 completed.",
                                                      "... Crank-Nicolson modeling methodology is done!"}));
  EXPECT_EQ(reporter.consoleText,
            "*** The Average of the initialT_T0:  15.25\n"
            "0 time step out of 3 completed.\n"
            "*** The Average of the initialT_T0:  15.25\n"
            "1 time step out of 3 completed.\n"
            "... Crank-Nicolson modeling methodology is done!\n");
  EXPECT_EQ(reporter.logContents,
            "*** The Average of the initialT_T0:  15.250000\n"
            "0 time step out of 3 completed.\n"
            "*** The Average of the initialT_T0:  15.250000\n"
            "1 time step out of 3 completed.\n"
            "... Crank-Nicolson modeling methodology is done!\n");
}

}  // namespace
}  // namespace calvora::testing
