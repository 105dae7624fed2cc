#include "schemes/tridiagonal.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <utility>

#include "support/dense_elimination.h"

namespace calvora {
namespace {

using testing::referenceElimination;

Matrix denseOf(const TridiagonalSystem& s) {
  const std::size_t n = s.diagonal.size();
  Matrix m(n, Series(n + 1, 0.0));
  for (std::size_t r = 0; r + 1 < n; ++r) {
    m[r + 1][r] = s.lower[r + 1];
    m[r][r] = s.diagonal[r];
    m[r][r + 1] = s.upper[r];
  }
  m[n - 1][n - 1] = s.diagonal[n - 1];
  for (std::size_t r = 0; r < n; ++r) m[r][n] = s.rightHandSide[r];
  return m;
}

bool sameBits(const Series& a, const Series& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::bit_cast<uint64_t>(a[i]) != std::bit_cast<uint64_t>(b[i])) return false;
  }
  return true;
}

enum class Shape { dominant, general, ties, zeros, degenerate };

TridiagonalSystem randomSystem(std::mt19937& random, std::size_t n, Shape shape) {
  auto uniform = [&](double low, double high) { return std::uniform_real_distribution<double>(low, high)(random); };
  auto chance = [&](double p) { return uniform(0.0, 1.0) < p; };
  TridiagonalSystem s;
  s.resize(n);
  for (std::size_t r = 0; r < n; ++r) {
    s.lower[r] = uniform(-10.0, 10.0);
    s.upper[r] = uniform(-10.0, 10.0);
    s.diagonal[r] = uniform(-10.0, 10.0);
    s.rightHandSide[r] = uniform(-100.0, 100.0);
  }
  for (std::size_t r = 0; r < n; ++r) {
    switch (shape) {
      case Shape::dominant: {
        const double off = std::fabs(s.lower[r]) + std::fabs(s.upper[r]);
        s.diagonal[r] = (chance(0.5) ? 1.0 : -1.0) * (off + uniform(0.01, 5.0));
        break;
      }
      case Shape::general:
        break;
      case Shape::ties:
        // Small integers make equal magnitudes in the pivot column frequent.
        s.lower[r] = std::round(uniform(-3.0, 3.0));
        s.diagonal[r] = std::round(uniform(-3.0, 3.0));
        s.upper[r] = std::round(uniform(-3.0, 3.0));
        if (r > 0 && chance(0.5)) s.lower[r] = (chance(0.5) ? 1.0 : -1.0) * s.diagonal[r - 1];
        if (s.diagonal[r] == 0.0) s.diagonal[r] = 1.0;
        break;
      case Shape::zeros:
        if (chance(0.3)) s.lower[r] = chance(0.5) ? 0.0 : -0.0;
        if (chance(0.3)) s.upper[r] = chance(0.5) ? 0.0 : -0.0;
        if (chance(0.2)) s.rightHandSide[r] = chance(0.5) ? 0.0 : -0.0;
        break;
      case Shape::degenerate: {
        const double special[] = {0.0, -0.0, std::numeric_limits<double>::infinity(),
                                  -std::numeric_limits<double>::infinity(),
                                  std::numeric_limits<double>::quiet_NaN(), 1e300, 1e-300};
        double* fields[] = {&s.lower[r], &s.diagonal[r], &s.upper[r], &s.rightHandSide[r]};
        for (double* field : fields) {
          if (chance(0.08)) *field = special[random() % 7];
        }
        break;
      }
    }
  }
  return s;
}

TEST(TridiagonalTest, ProductDenseEliminationIsTheReference) {
  std::mt19937 random(7);
  for (Shape shape : {Shape::general, Shape::ties, Shape::degenerate}) {
    for (std::size_t n = 1; n <= 9; ++n) {
      for (int trial = 0; trial < 40; ++trial) {
        const TridiagonalSystem s = randomSystem(random, n, shape);
        Matrix m = denseOf(s);
        EXPECT_TRUE(sameBits(solveLinearSystem(m), referenceElimination(denseOf(s))));
      }
    }
  }
}

struct ShapeCase {
  Shape shape;
  double minimumBandShare;  // share of systems the band alone must solve
};

class BandedIdentityTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(BandedIdentityTest, EveryResultIsBitIdenticalToTheDenseElimination) {
  std::mt19937 random(1234 + static_cast<int>(GetParam().shape));
  TridiagonalSolver solver;
  int bandSolved = 0, systems = 0;
  for (std::size_t n : {1, 2, 3, 4, 5, 6, 7, 8, 13, 40, 150}) {
    const int trials = n > 50 ? 10 : 300;
    for (int trial = 0; trial < trials; ++trial) {
      const TridiagonalSystem s = randomSystem(random, n, GetParam().shape);
      const Series expected = referenceElimination(denseOf(s));
      Series band(n), solution(n);
      const bool bandOnly = solveTridiagonalBand(s, solver, band);
      solveTridiagonal(s, solver, solution);
      ASSERT_TRUE(sameBits(solution, expected)) << "n " << n << " trial " << trial;
      if (bandOnly) {
        ASSERT_TRUE(sameBits(band, expected)) << "n " << n << " trial " << trial;
        ++bandSolved;
      }
      ++systems;
    }
  }
  EXPECT_GE(bandSolved, GetParam().minimumBandShare * systems);
}

INSTANTIATE_TEST_SUITE_P(Shapes, BandedIdentityTest,
                         ::testing::Values(ShapeCase{Shape::dominant, 0.99}, ShapeCase{Shape::general, 0.99},
                                           ShapeCase{Shape::ties, 0.5}, ShapeCase{Shape::zeros, 0.5},
                                           ShapeCase{Shape::degenerate, 0.0}));

TEST(TridiagonalTest, EqualPivotCandidatesKeepTheUpperRow) {
  // Column 0 holds 1 and -1: the first row stays the pivot row, so the second row is
  // eliminated with factor 1 and no rows are exchanged.
  TridiagonalSystem s;
  s.resize(2);
  s.diagonal = {1.0, 3.0};
  s.upper = {2.0, 0.0};
  s.lower = {0.0, -1.0};
  s.rightHandSide = {5.0, 1.0 / 3.0};
  TridiagonalSolver solver;
  Series x(2);
  ASSERT_TRUE(solveTridiagonalBand(s, solver, x));
  EXPECT_EQ(solver.pivotDiagonal[0], 1.0);
  EXPECT_EQ(solver.pivotDiagonal[1], 5.0);
  EXPECT_TRUE(sameBits(x, referenceElimination(denseOf(s))));
}

TEST(TridiagonalTest, LargerSubdiagonalEntryExchangesTheRows) {
  TridiagonalSystem s;
  s.resize(3);
  s.diagonal = {1.0, 1.0, 4.0};
  s.upper = {1.0, 2.0, 0.0};
  s.lower = {0.0, 3.0, 1.0};
  s.rightHandSide = {1.0, 2.0, 3.0};
  TridiagonalSolver solver;
  Series x(3);
  ASSERT_TRUE(solveTridiagonalBand(s, solver, x));
  EXPECT_EQ(solver.pivotDiagonal[0], 3.0);     // row 1 became the pivot row
  EXPECT_EQ(solver.pivotSecondUpper[0], 2.0);  // and brought its entry two columns right
  EXPECT_TRUE(sameBits(x, referenceElimination(denseOf(s))));
}

}  // namespace
}  // namespace calvora
