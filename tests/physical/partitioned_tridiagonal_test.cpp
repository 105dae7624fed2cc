// The partitioned tridiagonal solver against a plain Thomas elimination written out here,
// on systems that exercise its partition: several chunks, chunks and stretches of unequal
// length, fewer rows than lanes, one row, coefficients that vary over orders of magnitude
// and couplings so weak that the spikes vanish. The same factorisation solved twice
// gives the same solution (it is reused for many sub-steps).
#include "physical/partitioned_tridiagonal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

namespace calvora {
namespace {

// Rows diagonal_i x_i - lower_i x_{i-1} - upper_i x_{i+1} = scale_i b_i, x_{-1} = boundary.
struct System {
  std::vector<double> lower, diagonal, upper, scale, b;
  double boundary = 0.0;
};

std::vector<double> thomas(const System& s) {
  const std::size_t n = s.b.size();
  std::vector<double> c(n), d(n), x(n);
  for (std::size_t i = 0; i < n; ++i) {
    const double coupling = i + 1 < n ? s.upper[i] : 0.0;
    const double rhs = s.scale[i] * s.b[i] + (i == 0 ? s.lower[0] * s.boundary : 0.0);
    const double denominator = i == 0 ? s.diagonal[0] : s.diagonal[i] - s.lower[i] * c[i - 1];
    c[i] = coupling / denominator;
    d[i] = i == 0 ? rhs / denominator : (rhs + s.lower[i] * d[i - 1]) / denominator;
  }
  for (std::size_t i = n; i-- > 0;) x[i] = i + 1 < n ? d[i] + c[i] * x[i + 1] : d[i];
  return x;
}

struct Case {
  std::string name;
  std::size_t n;
  double (*lower)(std::size_t);  // the coupling to the row before; upper_i = lower_{i+1}
  double (*excess)(std::size_t); // diagonal - lower - upper, > 0
  double agreement = 1e-13;      // relative, with Thomas: the rounding of either, times the condition number
};

double unit(std::size_t) { return 1.0; }
double half(std::size_t) { return 0.5; }
// From 1e-3 to 1e3 and back within a few hundred rows.
double wide(std::size_t i) { return std::pow(10.0, 3.0 * std::sin(0.013 * static_cast<double>(i))); }
double tiny(std::size_t i) { return 1e-170 * (1.0 + 0.5 * std::sin(static_cast<double>(i))); }
double varied(std::size_t i) { return 0.05 + std::fabs(std::cos(0.7 * static_cast<double>(i))) * 4.0; }

System systemOf(const Case& c) {
  System s;
  const std::size_t n = c.n;
  s.lower.resize(n);
  s.diagonal.resize(n);
  s.upper.resize(n);
  s.scale.resize(n);
  s.b.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    s.lower[i] = c.lower(i);
    s.upper[i] = i + 1 < n ? c.lower(i + 1) : 0.0;
    s.diagonal[i] = c.excess(i) + (s.lower[i] + s.upper[i]);
    s.scale[i] = 1.0 + 0.25 * std::cos(0.3 * static_cast<double>(i));
    s.b[i] = 12.0 + 6.0 * std::sin(0.021 * static_cast<double>(i)) + static_cast<double>((i / 37) % 3);
  }
  s.boundary = 21.5;
  return s;
}

TEST(PartitionedTridiagonal, AgreesWithThomasElimination) {
  const std::vector<Case> cases = {
      {"uniform, several whole chunks", 2048, unit, half},
      {"uniform, a last chunk of 13 rows", 1037, unit, half},
      {"coefficients over six orders of magnitude", 1500, wide, varied},
      // Couplings up to 1e7 times the diagonal's excess: a condition number near 1e9.
      {"strong coupling against the diagonal's excess", 1300, wide, [](std::size_t) { return 1e-4; }, 1e-10},
      {"one chunk of unequal stretches", 523, varied, varied},
      {"fewer rows than lanes", 5, varied, half},
      {"one row", 1, unit, half},
      {"couplings so weak that the spikes vanish", 1100, tiny, unit},
  };
  for (const Case& c : cases) {
    const System s = systemOf(c);
    const std::vector<double> expected = thomas(s);
    const PartitionedTridiagonal m =
        factoriseTridiagonal(c.n, s.lower.data(), s.diagonal.data(), s.upper.data(), s.scale.data());
    std::vector<double> x(c.n), again(c.n);
    solveTridiagonal(m, s.boundary, s.b.data(), x.data());
    for (std::size_t i = 0; i < c.n; ++i) {
      ASSERT_NEAR(x[i], expected[i], c.agreement * std::fabs(expected[i])) << c.name << ", row " << i;
      // Each row holds to the rounding of its own terms, however ill-conditioned the system.
      const double before = i == 0 ? s.boundary : x[i - 1];
      const double after = i + 1 < c.n ? x[i + 1] : 0.0;
      const double terms[] = {s.diagonal[i] * x[i], s.lower[i] * before, s.upper[i] * after, s.scale[i] * s.b[i]};
      const double residual = ((terms[0] - terms[1]) - terms[2]) - terms[3];
      double size = 0.0;
      for (double term : terms) size += std::fabs(term);
      ASSERT_LE(std::fabs(residual), 1e-14 * size) << c.name << ", row " << i;
    }
    solveTridiagonal(m, s.boundary, s.b.data(), again.data());
    EXPECT_EQ(x, again) << c.name;
  }
}

TEST(PartitionedTridiagonal, ReusesTheStorageOfAnEarlierFactorisation) {
  // A factorisation built in the storage of a longer one solves its own system only.
  const System longer = systemOf({"", 1500, wide, varied});
  const System shorter = systemOf({"", 700, unit, half});
  PartitionedTridiagonal m = factoriseTridiagonal(1500, longer.lower.data(), longer.diagonal.data(),
                                                  longer.upper.data(), longer.scale.data());
  m = factoriseTridiagonal(700, shorter.lower.data(), shorter.diagonal.data(), shorter.upper.data(),
                           shorter.scale.data(), std::move(m));
  std::vector<double> x(700);
  solveTridiagonal(m, shorter.boundary, shorter.b.data(), x.data());
  const std::vector<double> expected = thomas(shorter);
  for (std::size_t i = 0; i < 700; ++i) ASSERT_NEAR(x[i], expected[i], 1e-13 * std::fabs(expected[i])) << i;
}

}  // namespace
}  // namespace calvora
