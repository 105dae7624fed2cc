// Sanity of the reference computations the physical scheme is validated against: each is
// checked against a closed form, a hand figure or the equation it solves.
#include "physical/reference_solutions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace calvora::testing {
namespace {

TEST(ReferenceManning, FittedRoughnessGivesBackTheReferenceDepth) {
  struct Case {
    double bottomWidth, sideSlope, slope, depth, discharge;
  };
  for (const Case c : {Case{5.0, 2.0, 0.0031, 0.45, 1.2}, Case{10.0, 0.0, 1e-4, 2.0, 3.0},
                       Case{0.5, 3.0, 0.02, 0.05, 1e-3}, Case{50.0, 1.0, 1e-4, 2.0, 20.0}}) {
    const double n = fittedRoughness(c.bottomWidth, c.sideSlope, c.slope, c.depth, c.discharge);
    const TrapezoidFlow f = normalFlow(c.bottomWidth, c.sideSlope, c.slope, n, c.discharge);
    EXPECT_NEAR(f.depth, c.depth, 1e-12 * c.depth) << c.bottomWidth;
    EXPECT_NEAR(f.velocity * f.area, c.discharge, 1e-12 * c.discharge);
  }
}

// A very wide rectangle: hydraulic radius -> depth, so y = (Q n / (b sqrt S))^(3/5).
TEST(ReferenceManning, WideRectangleFollowsTheWideChannelLaw) {
  const double b = 1e5, n = 0.03, slope = 1e-3, q = 2e5;
  const double wide = std::pow(q * n / (b * std::sqrt(slope)), 0.6);
  EXPECT_NEAR(normalFlow(b, 0.0, slope, n, q).depth, wide, 1e-4 * wide);
}

// Rectangular hand figure: b = 10, y = 1, S = 0.001, n = 0.03: A = 10, P = 12,
// Q = 10 * (10/12)^(2/3) * sqrt(0.001) / 0.03 = 9.33450.
TEST(ReferenceManning, RectangleHandFigure) {
  EXPECT_NEAR(manningDischarge(10.0, 0.0, 0.001, 0.03, 1.0), 9.33450, 1e-5);
  EXPECT_NEAR(normalFlow(10.0, 0.0, 0.001, 0.03, 9.33450).depth, 1.0, 1e-5);
}

// u = 0.5, W = 20, y = 0.5, S = 0.001: u* = 0.0700357, D = 1.1 / (0.5 u*) = 31.4125 m2/s.
TEST(ReferenceDispersion, FischerHandFigure) {
  TrapezoidFlow f = trapezoidAt(20.0, 0.0, 0.5);
  f.velocity = 0.5;
  EXPECT_NEAR(fischerDispersion(f, 0.001), 31.4125, 1e-3);
}

TEST(ReferenceTravelTime, IntegratesOneOverVelocity) {
  EXPECT_NEAR(travelTime(std::vector<double>(2001, 0.5)), 4000.0, 1e-9);
  // u = 1 + x / 1000 over 1000 m: 1000 ln 2 s.
  std::vector<double> growing;
  for (int x = 0; x <= 1000; ++x) growing.push_back(1.0 + x / 1000.0);
  EXPECT_NEAR(travelTime(growing), 1000.0 * std::log(2.0), 1e-3);
}

// The solution holds the boundary at 1, starts at 0 and satisfies
// dC/dt + u dC/dx = D d2C/dx2 (checked with central differences).
TEST(ReferenceOgataBanks, SolvesAdvectionDispersionWithItsBoundaryAndInitialValues) {
  struct Case {
    double u, dispersion;
  };
  for (const Case c : {Case{0.5, 30.0}, Case{0.2, 12.0}, Case{1.0, 0.5}}) {
    EXPECT_NEAR(ogataBanks(0.0, 3600.0, c.u, c.dispersion), 1.0, 1e-12);
    EXPECT_LT(ogataBanks(5000.0, 60.0, c.u, c.dispersion), 1e-12);
    for (double x : {100.0, 600.0, 1500.0}) {
      const double t = 3600.0, dx = 1.0, dt = 1.0;
      const double dCdt =
          (ogataBanks(x, t + dt, c.u, c.dispersion) - ogataBanks(x, t - dt, c.u, c.dispersion)) / (2.0 * dt);
      const double left = ogataBanks(x - dx, t, c.u, c.dispersion);
      const double mid = ogataBanks(x, t, c.u, c.dispersion);
      const double right = ogataBanks(x + dx, t, c.u, c.dispersion);
      const double residual =
          dCdt + c.u * (right - left) / (2.0 * dx) - c.dispersion * (right - 2.0 * mid + left) / (dx * dx);
      EXPECT_NEAR(residual, 0.0, 1e-6) << c.u << " " << x;
    }
  }
}

// Where u x / D is far beyond the range of exp, the second term stays finite, continuous
// across the switch to the asymptotic series and the whole solution in [0, 1].
TEST(ReferenceOgataBanks, SecondTermNeverOverflows) {
  const double u = 1.0, dispersion = 0.05, t = 1000.0;
  double previous = 1.0;
  for (double x = 900.0; x <= 1100.0; x += 0.5) {
    const double c = ogataBanks(x, t, u, dispersion);
    ASSERT_TRUE(std::isfinite(c)) << x;
    EXPECT_GE(c, 0.0);
    EXPECT_LE(c, previous + 1e-12) << x;  // a front falls monotonically downstream
    previous = c;
  }
  const double a = 700.0, b = 26.0;  // both sides of the switch: exp(a - b^2) / (b sqrt(pi)) ...
  EXPECT_NEAR(expTimesErfc(a, b - 1e-9) / expTimesErfc(a, b + 1e-9), 1.0, 1e-6);
  EXPECT_NEAR(expTimesErfc(0.0, 3.0), std::erfc(3.0), 1e-15);
}

}  // namespace
}  // namespace calvora::testing
