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

// The same bits in every value, signed zeros included; a NaN matches any NaN. Which
// NaN an operation on two NaN operands returns is left open by IEEE 754 and follows the
// operand order the compiler picks: the dense elimination itself gives NaN of either
// sign on the same system when built with -O2 or -O3.
bool sameBits(const Series& a, const Series& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::isnan(a[i]) && std::isnan(b[i])) continue;
    if (std::bit_cast<uint64_t>(a[i]) != std::bit_cast<uint64_t>(b[i])) return false;
  }
  return true;
}

enum class Shape { dominant, general, ties, zeros, signedZeros, degenerate };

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
      case Shape::signedZeros: {
        // Negative pivots and exact zeros of both signs: the dense elimination's terms
        // outside the band turn some −0 into +0.
        double* fields[] = {&s.lower[r], &s.diagonal[r], &s.upper[r], &s.rightHandSide[r]};
        for (double* field : fields) {
          if (chance(0.25)) *field = chance(0.7) ? -0.0 : 0.0;
        }
        if (s.diagonal[r] == 0.0 && chance(0.7)) s.diagonal[r] = -std::round(uniform(1.0, 4.0));
        break;
      }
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

// Small systems of every shape, many of them: the banded solution has the bits of the
// dense elimination, NaN signs and signed zeros included.
TEST(TridiagonalTest, SmallSystemsMatchTheDenseEliminationBitForBit) {
  std::mt19937 random(7);
  TridiagonalSolver solver;
  for (Shape shape : {Shape::general, Shape::ties, Shape::zeros, Shape::signedZeros, Shape::degenerate}) {
    for (std::size_t n = 1; n <= 9; ++n) {
      for (int trial = 0; trial < 200; ++trial) {
        const TridiagonalSystem s = randomSystem(random, n, shape);
        Series solution(n);
        solveTridiagonal(s, solver, solution);
        ASSERT_TRUE(sameBits(solution, referenceElimination(denseOf(s))))
            << "shape " << static_cast<int>(shape) << " n " << n << " trial " << trial;
      }
    }
  }
}

class BandedIdentityTest : public ::testing::TestWithParam<Shape> {};

TEST_P(BandedIdentityTest, EveryResultIsBitIdenticalToTheDenseElimination) {
  std::mt19937 random(1234 + static_cast<int>(GetParam()));
  TridiagonalSolver solver;
  for (std::size_t n : {1, 2, 3, 4, 5, 6, 7, 8, 13, 40, 150}) {
    const int trials = n > 50 ? 10 : 300;
    for (int trial = 0; trial < trials; ++trial) {
      const TridiagonalSystem s = randomSystem(random, n, GetParam());
      const Series expected = referenceElimination(denseOf(s));
      Series solution(n);
      solveTridiagonal(s, solver, solution);
      ASSERT_TRUE(sameBits(solution, expected)) << "n " << n << " trial " << trial;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, BandedIdentityTest,
                         ::testing::Values(Shape::dominant, Shape::general, Shape::ties, Shape::zeros,
                                           Shape::signedZeros, Shape::degenerate));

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
  solveTridiagonal(s, solver, x);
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
  solveTridiagonal(s, solver, x);
  EXPECT_EQ(solver.pivotDiagonal[0], 3.0);     // row 1 became the pivot row
  EXPECT_EQ(solver.pivotSecondUpper[0], 2.0);  // and brought its entry two columns right
  EXPECT_TRUE(sameBits(x, referenceElimination(denseOf(s))));
}

// An infinite or zero entry, as a zero sediment depth gives, used to send the system
// to the dense elimination: 320 GB for 200,000 nodes. The banded solver needs its five
// rows of work storage, and gives the dense elimination's result: NaN wherever the
// infinity reaches through the pivot rows, the finite values elsewhere.
TEST(TridiagonalTest, NonFiniteEntriesOfALongReachAreSolvedInLinearMemory) {
  const std::size_t n = 200000;
  for (const double special : {std::numeric_limits<double>::infinity(), 0.0}) {
    TridiagonalSystem s;
    s.resize(n);
    for (std::size_t r = 0; r < n; ++r) {
      s.lower[r] = -0.25;
      s.diagonal[r] = 1.5;
      s.upper[r] = -0.25;
      s.rightHandSide[r] = 14.0;
    }
    if (special == 0.0) {
      s.lower[n / 2] = 0.0, s.diagonal[n / 2] = 0.0, s.lower[n / 2 + 1] = 0.0;  // a zero pivot
    } else {
      s.rightHandSide[n / 2] = special;
    }
    TridiagonalSolver solver;
    Series x(n);
    solveTridiagonal(s, solver, x);
    EXPECT_EQ(solver.pivotDiagonal.capacity() + solver.pivotBeyond.capacity(), 2 * n);

    // The same system cut to 41 unknowns around the entry, solved densely, shows the pattern.
    const std::size_t m = 41, offset = n / 2 - m / 2;
    TridiagonalSystem cut;
    cut.resize(m);
    for (std::size_t r = 0; r < m; ++r) {
      cut.lower[r] = s.lower[offset + r], cut.diagonal[r] = s.diagonal[offset + r];
      cut.upper[r] = s.upper[offset + r], cut.rightHandSide[r] = s.rightHandSide[offset + r];
    }
    const Series small = referenceElimination(denseOf(cut));
    for (std::size_t r = 0; r < m; ++r) {
      EXPECT_EQ(std::isnan(x[offset + r]), std::isnan(small[r])) << "unknown " << offset + r;
    }
    EXPECT_TRUE(std::isnan(x[0]));  // the NaN reaches every row above through the pivot rows
    EXPECT_EQ(std::isnan(x[n - 1]), std::isnan(small[m - 1]));
  }
}

}  // namespace
}  // namespace calvora
