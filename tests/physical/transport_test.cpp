// The finite-volume kernels of the physical scheme: heat conserved to rounding, a uniform
// temperature kept uniform, no new extremes under advection with varying volumes and
// discharges (maximum principle), a sharp front kept sharp, and the implicit dispersion
// step against a dense solve of the same equations; the fused sub-step (advection and
// dispersion chunk by chunk) against the two steps taken one after the other.
#include "physical/transport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "support/dense_elimination.h"

namespace calvora {
namespace {

// A reach of cells whose volumes change at fixed rates, with face discharges from
// continuity, groundwater gained and lost, and a heat-free source.
struct Reach {
  explicit Reach(std::size_t n) : cells(n) {
    faces.resize(n + 1);
    volume.resize(n);
    rate.resize(n);
    loss.assign(n, 0.0);
    source.assign(n, 0.0);
    weight.resize(n);
    faces[0] = 1.0;
    for (std::size_t i = 0; i < n; ++i) {
      volume[i] = 2.0 + std::sin(0.37 * i);
      rate[i] = 1e-3 * std::cos(0.11 * i);
      if (i % 7 == 3) loss[i] = -0.01;
      const double gained = i % 5 == 1 ? 0.02 : 0.0;
      source[i] = gained * 15.0;  // groundwater at 15 degrees
      faces[i + 1] = faces[i] + gained + loss[i] - rate[i];
    }
  }
  double largestCourant(double dt) const {
    double c = 0.0;
    for (std::size_t i = 0; i < cells; ++i) c = std::max(c, (faces[i + 1] - loss[i]) * dt / volume[i]);
    return c;
  }
  void advectWith(std::vector<double>& t, double dt, int steps, double upstream, double* outflow = nullptr,
                  double* lost = nullptr) {
    for (std::size_t i = 0; i < cells; ++i) weight[i] = 0.5 * (1.0 - faces[i + 1] * dt / volume[i]);
    std::vector<double> flux(cells + 1), lossHeat(cells, 0.0);
    AdvectionInterval in{cells, dt, faces.data(), weight.data(), source.data(), loss.data(), rate.data(), upstream};
    AdvectionState state{t.data(), volume.data(), flux.data(), lossHeat.data(), 0.0};
    advect(in, state, steps);
    if (outflow) *outflow = state.outflowHeat * dt;
    if (lost) {
      *lost = 0.0;
      for (double h : lossHeat) *lost += h * dt;
    }
  }
  std::size_t cells;
  std::vector<double> faces, volume, rate, loss, source, weight;
};

double heat(const std::vector<double>& t, const std::vector<double>& v) {
  double h = 0.0;
  for (std::size_t i = 0; i < v.size(); ++i) h += v[i] * t[i + 1];
  return h;
}

TEST(Advection, ConservesHeatAndKeepsAUniformTemperature) {
  Reach reach(300);
  const double dt = 0.9 / reach.largestCourant(1.0);
  std::vector<double> t(reach.cells + 2, 15.0);
  const double before = heat(t, reach.volume);
  double out = 0.0, lost = 0.0;
  reach.advectWith(t, dt, 400, 15.0, &out, &lost);
  for (std::size_t i = 1; i <= reach.cells; ++i) EXPECT_NEAR(t[i], 15.0, 1e-12) << i;

  // A varied field: stored change = in - out + sources + lost, to rounding.
  for (std::size_t i = 1; i <= reach.cells; ++i) t[i] = 10.0 + 8.0 * std::sin(0.05 * i) * std::sin(0.05 * i);
  const double start = heat(t, reach.volume);
  reach.advectWith(t, dt, 400, 25.0, &out, &lost);
  double sources = 0.0;
  for (double s : reach.source) sources += s;
  const double expected = 400 * dt * (reach.faces[0] * 25.0 + sources) - out + lost;
  EXPECT_NEAR(heat(t, reach.volume) - start, expected, 1e-11 * std::fabs(400 * dt * 25.0));
  EXPECT_GT(before, 0.0);
}

TEST(Advection, CreatesNoNewExtremes) {
  Reach reach(400);
  std::fill(reach.source.begin(), reach.source.end(), 0.0);  // no heat but the water's own
  for (double& f : reach.faces) f = 1.0;
  std::fill(reach.rate.begin(), reach.rate.end(), 0.0);
  std::fill(reach.loss.begin(), reach.loss.end(), 0.0);
  for (std::size_t i = 0; i < reach.cells; ++i) reach.faces[i + 1] = 1.0;
  std::vector<double> t(reach.cells + 2);
  for (std::size_t i = 1; i <= reach.cells; ++i) t[i] = (i / 13) % 2 == 0 ? 12.0 : 18.0 + 0.01 * (i % 13);
  for (double courant : {0.9, 0.5, 0.1}) {
    std::vector<double> field = t;
    const double dt = courant / reach.largestCourant(1.0);
    reach.advectWith(field, dt, 200, 12.0);
    for (std::size_t i = 1; i <= reach.cells; ++i) {
      EXPECT_GE(field[i], 12.0 - 1e-12) << i << " at Courant " << courant;
      EXPECT_LE(field[i], 18.12 + 1e-12) << i << " at Courant " << courant;
    }
  }
}

TEST(Advection, KeepsAFrontSharp) {
  // Uniform cells of 1 m3 and 0.5 m3/s: a step from 10 to 20 carried 800 cells.
  Reach reach(1200);
  std::fill(reach.volume.begin(), reach.volume.end(), 1.0);
  std::fill(reach.rate.begin(), reach.rate.end(), 0.0);
  std::fill(reach.loss.begin(), reach.loss.end(), 0.0);
  std::fill(reach.source.begin(), reach.source.end(), 0.0);
  std::fill(reach.faces.begin(), reach.faces.end(), 0.5);
  std::vector<double> t(reach.cells + 2, 10.0);
  reach.advectWith(t, 1.8, 889, 20.0);  // Courant 0.9, 800 cells
  std::size_t first = 0, last = 0;
  for (std::size_t i = 1; i <= reach.cells; ++i) {
    if (t[i] > 19.9) last = i;
    if (t[i] > 10.1 && first == 0) first = i;
  }
  const std::size_t lastWarm = std::find_if(t.begin() + 1, t.end() - 1, [](double v) { return v < 10.1; }) - t.begin();
  EXPECT_NEAR(0.5 * (last + lastWarm), 800.0, 3.0);
  // The limited scheme keeps 10 % to 90 % of the step within 10 cells here; first-order
  // upwind would smear it over some 23.
  EXPECT_LE(lastWarm - last, 14u) << "10 % to 90 % of the step spread over too many cells";
  EXPECT_EQ(first, 1u);
}

TEST(Dispersion, MatchesADenseSolveAndConservesHeat) {
  const std::size_t n = 40;
  std::vector<double> k(n + 1), v(n), t(n + 2, 0.0);
  for (std::size_t i = 0; i < n; ++i) {
    v[i] = 1.0 + 0.5 * std::cos(0.3 * i);
    k[i] = 0.2 + 0.1 * std::sin(0.7 * i);
    t[i + 1] = 10.0 + (i % 9);
  }
  const double dt = 30.0, upstream = 21.0;
  Matrix m(n, Series(n + 1, 0.0));
  for (std::size_t i = 0; i < n; ++i) {
    const double right = i + 1 < n ? k[i + 1] : 0.0;
    m[i][i] = v[i] + dt * (k[i] + right);
    if (i > 0) m[i][i - 1] = -dt * k[i];
    if (i + 1 < n) m[i][i + 1] = -dt * right;
    m[i][n] = v[i] * t[i + 1] + (i == 0 ? dt * k[0] * upstream : 0.0);
  }
  const Series expected = testing::referenceElimination(m);
  const DispersionSystem dispersion = factoriseDispersion(n, dt, k.data(), v.data());
  DispersionScratch scratch;
  const double before = heat(t, v);
  const double entered = disperse(dispersion, upstream, t.data(), v.data(), scratch);
  for (std::size_t i = 0; i < n; ++i) EXPECT_NEAR(t[i + 1], expected[i], 1e-12 * std::fabs(expected[i])) << i;
  EXPECT_NEAR(heat(t, v) - before, entered, 1e-12 * before);

  // Volumes that have grown since the factorisation: still exactly conservative, and
  // still within the range of the boundary and the cells.
  for (std::size_t i = 0; i < n; ++i) v[i] *= 1.0 + 1e-3 * std::sin(1.3 * i);
  const double grown = heat(t, v);
  const double second = disperse(dispersion, upstream, t.data(), v.data(), scratch);
  EXPECT_NEAR(heat(t, v) - grown, second, 1e-12 * grown);
  for (std::size_t i = 1; i <= n; ++i) {
    EXPECT_GE(t[i], 10.0);
    EXPECT_LE(t[i], 21.0);
  }
}

TEST(Transport, AFusedSubStepIsAnAdvectionStepThenADispersionStep) {
  // Reaches of one cell, fewer cells than the solver's lanes, one chunk exactly, a chunk
  // and one cell, several chunks with a short last one: at every chunk boundary the face
  // fluxes must come from the temperatures before the sub-step. The same operations, so
  // the same bits; with and without water lost along the reach.
  for (const std::size_t n : {1, 7, 512, 513, 1300}) {
    for (const bool withLoss : {true, false}) {
      Reach reach(n);
      if (!withLoss) {
        std::fill(reach.loss.begin(), reach.loss.end(), 0.0);
        for (std::size_t i = 0; i < n; ++i) reach.faces[i + 1] = reach.faces[i] + reach.source[i] / 15.0 - reach.rate[i];
      }
      const double dt = 0.9 / reach.largestCourant(1.0);
      for (std::size_t i = 0; i < n; ++i) reach.weight[i] = 0.5 * (1.0 - reach.faces[i + 1] * dt / reach.volume[i]);
      std::vector<double> exchange(n + 1);
      for (std::size_t i = 0; i < n; ++i) exchange[i] = 2.0 + 1.5 * std::sin(0.05 * i);
      std::vector<double> t(n + 2);
      for (std::size_t i = 1; i <= n; ++i) t[i] = 10.0 + 8.0 * std::sin(0.09 * i) + (i % 23 == 0 ? 3.0 : 0.0);
      const DispersionSystem dispersion = factoriseDispersion(n, dt, exchange.data(), reach.volume.data());
      const AdvectionInterval in{n,
                                 dt,
                                 reach.faces.data(),
                                 reach.weight.data(),
                                 reach.source.data(),
                                 reach.loss.data(),
                                 reach.rate.data(),
                                 18.0,
                                 withLoss};

      std::vector<double> fusedT = t, fusedV = reach.volume, fusedFlux(n + 1), fusedLoss(n, 0.0);
      AdvectionState fused{fusedT.data(), fusedV.data(), fusedFlux.data(), fusedLoss.data(), 0.0};
      std::vector<double> splitT = t, splitV = reach.volume, splitFlux(n + 1), splitLoss(n, 0.0);
      AdvectionState split{splitT.data(), splitV.data(), splitFlux.data(), splitLoss.data(), 0.0};
      DispersionScratch scratch;
      for (int step = 0; step < 3; ++step) {
        const double fusedIn = advectAndDisperse(in, fused, dispersion, 18.5, scratch);
        advect(in, split, 1);
        const double splitIn = disperse(dispersion, 18.5, splitT.data(), splitV.data(), scratch);
        ASSERT_EQ(fusedIn, splitIn) << n << " cells, step " << step;
      }
      EXPECT_EQ(fusedT, splitT) << n << " cells";
      EXPECT_EQ(fusedV, splitV) << n << " cells";
      EXPECT_EQ(fusedLoss, splitLoss) << n << " cells";
      EXPECT_EQ(fused.outflowHeat, split.outflowHeat) << n << " cells";
    }
  }
}

}  // namespace
}  // namespace calvora
