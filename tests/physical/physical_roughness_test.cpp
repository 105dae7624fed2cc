// Manning's n given per Morphology.dat row (column 10) instead of the fit to the
// reference depth and discharge: where given it wins, and the depth of every cell is
// the normal depth of that n, found here by bisection of Manning's equation
// Q = A (A/P)^(2/3) sqrt(S) / n on the trapezoid; rows that mix given and fitted n are
// refused.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "support/physical_reach_fixture.h"

namespace calvora {
namespace {

double manningDepth(double width, double side, double slope, double n, double discharge) {
  const auto carried = [&](double y) {
    const double area = (width + side * y) * y;
    const double perimeter = width + 2.0 * y * std::sqrt(1.0 + side * side);
    return area * std::pow(area / perimeter, 2.0 / 3.0) * std::sqrt(slope) / n;
  };
  double low = 0.0, high = 50.0;
  for (int pass = 0; pass < 200; ++pass) {
    const double mid = 0.5 * (low + high);
    (carried(mid) < discharge ? low : high) = mid;
  }
  return 0.5 * (low + high);
}

TEST(PhysicalRoughness, GivenManningNWinsOverTheReferenceFit) {
  testing::PhysicalReach reach;
  reach.nodeCount = 101;
  reach.hours = 2;
  // The reference depth and discharge would fit another n; column 10 gives 0.05 upstream
  // and 0.03 downstream, interpolated along the reach.
  reach.channelRows = {{0.0, 4.0, 0.9, 1.0, 0.002, 1.5, 0.05}, {100.0, 4.0, 0.9, 1.0, 0.002, 1.5, 0.03}};
  reach.forcing[0].upstreamDischarge = 1.3;
  const testing::PhysicalRun run = testing::runPhysicalReach(reach);
  ASSERT_TRUE(run.complete) << run.program.console;
  for (int node : {0, 50, 100}) {
    const double n = 0.05 + (0.03 - 0.05) * node / 100.0;
    const double expected = manningDepth(4.0, 1.5, 0.002, n, 1.3);
    EXPECT_NEAR(run.depth[node][1], expected, 1e-5 * expected) << node;
  }
  // Fitted to 0.9 m at 1 m3/s, the depth at 1.3 m3/s would exceed 0.9 m.
  EXPECT_LT(run.depth[50][1], 0.9);
}

TEST(PhysicalRoughness, RowsMixingGivenAndFittedNAreRefused) {
  testing::PhysicalReach reach;
  reach.nodeCount = 101;
  reach.channelRows = {{0.0, 4.0, 0.5, 1.0, 0.002, 1.5, 0.04}, {100.0, 4.0, 0.5, 1.0, 0.002, 1.5, 0.0}};
  const testing::PhysicalRun run = testing::runPhysicalReach(reach);
  EXPECT_EQ(run.program.exitStatus, 2);
  EXPECT_NE(run.program.console.find("Morphology.dat line 3, column 10: Manning's n is 0"), std::string::npos)
      << run.program.console;
}

}  // namespace
}  // namespace calvora
