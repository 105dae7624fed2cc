// Manning's normal depth on the trapezoid against an independent bisection of the
// discharge relation written out here, over sections from a narrow triangle to a wide
// rectangle and discharges from a trickle to a flood.
#include "physical/trapezoid.h"

#include <gtest/gtest.h>

#include <cmath>

namespace calvora {
namespace {

double dischargeAt(double b, double z, double s, double n, double y) {
  const double area = (b + z * y) * y;
  const double perimeter = b + 2.0 * y * std::sqrt(1.0 + z * z);
  return area * std::pow(area / perimeter, 2.0 / 3.0) * std::sqrt(s) / n;
}

double bisectedDepth(double b, double z, double s, double n, double q) {
  double low = 0.0, high = 1e-6;
  while (dischargeAt(b, z, s, n, high) < q) high *= 2.0;
  for (int pass = 0; pass < 300; ++pass) {
    const double mid = 0.5 * (low + high);
    (dischargeAt(b, z, s, n, mid) < q ? low : high) = mid;
  }
  return 0.5 * (low + high);
}

TEST(NormalDepth, AgreesWithBisectionOnEverySection) {
  struct Case {
    double b, z, s, n;
  };
  const Case sections[] = {{5.0, 2.0, 0.0031, 0.035}, {0.0, 1.5, 0.001, 0.03}, {50.0, 0.0, 1e-4, 0.02},
                           {0.3, 10.0, 0.05, 0.08},   {200.0, 3.0, 1e-5, 0.04}};
  for (const Case& c : sections) {
    for (double q : {1e-6, 0.01, 1.2, 35.0, 5000.0}) {
      const double expected = bisectedDepth(c.b, c.z, c.s, c.n, q);
      const double depth = normalDepth(Trapezoid{c.b, c.z}, c.s, c.n, q);
      EXPECT_NEAR(depth, expected, 1e-12 * expected) << "b " << c.b << " z " << c.z << " q " << q;
    }
  }
}

TEST(NormalDepth, FittedRoughnessCarriesTheReferenceDischargeAtTheReferenceDepth) {
  for (const Trapezoid section : {Trapezoid{5.0, 2.0}, Trapezoid{0.0, 1.0}, Trapezoid{12.0, 0.0}}) {
    const double n = fittedRoughness(section, 0.002, 0.45, 1.2);
    EXPECT_NEAR(dischargeAt(section.bottomWidth, section.sideSlope, 0.002, n, 0.45), 1.2, 1e-12);
    EXPECT_NEAR(normalDepth(section, 0.002, n, 1.2), 0.45, 1e-12);
  }
}

TEST(WettedSection, TrapezoidFormulas) {
  const WettedSection w = wettedSection(Trapezoid{4.0, 0.75}, 2.0);  // banks 3-4-5 triangles
  EXPECT_DOUBLE_EQ(w.area, 11.0);
  EXPECT_DOUBLE_EQ(w.wettedPerimeter, 9.0);
  EXPECT_DOUBLE_EQ(w.topWidth, 7.0);
}

}  // namespace
}  // namespace calvora
