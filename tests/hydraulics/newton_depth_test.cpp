#include "hydraulics/newton_depth.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>

#include "base/input_error.h"

namespace calvora {
namespace {

const DepthSite kSite{"steady initial flow", 4, 17, 0.25};

TEST(NewtonDepth, MeetsManningForARectangularChannel) {
  // W 10, Z 0, n 0.03, S 0.001, Q 5.
  const double target = 5.0 * 0.03 / std::sqrt(0.001);
  for (const NewtonSettings* settings : {&steadyNewtonSettings, &unsteadyNewtonSettings}) {
    const NormalDepth result = solveNormalDepth(10.0, 0.0, target, 1.0, *settings, kSite);
    const double area = sectionArea(10.0, 0.0, result.depth);
    const double radius = area / sectionPerimeter(10.0, 0.0, result.depth);
    const double slope = 10.0 * (5.0 / 3.0) * std::pow(radius, 2.0 / 3.0);  // d(A R^2/3)/dy, roughly
    EXPECT_NEAR(area * std::pow(radius, 2.0 / 3.0), target, slope * settings->tolerance);
    // The stored area belongs to the depth before the final update, plus 0.01.
    const double depthBefore = result.area / 10.0 - 0.01;
    EXPECT_LT(std::fabs(depthBefore - result.depth), settings->tolerance);
    EXPECT_EQ(result.perimeter, sectionPerimeter(10.0, 0.0, depthBefore + 0.01));
    EXPECT_EQ(result.hydraulicRadius, result.area / result.perimeter);
  }
}

TEST(NewtonDepth, TrapezoidSectionAndPerimeterFloor) {
  EXPECT_EQ(sectionArea(4.0, 2.0, 1.5), (2.0 * 1.5 + 4.0) * 1.5);
  EXPECT_EQ(sectionPerimeter(4.0, 0.0, 1.5), 7.0);
  EXPECT_EQ(sectionPerimeter(-5.0, 0.0, 1.0), 1e-5);
}

TEST(NewtonDepth, RestartDepths) {
  struct Case {
    int draw;
    double steady;
    double unsteady;
  };
  for (const Case& c : {Case{0, 0.0, 0.1}, Case{1234, 2340.0, (1234 / 32767.0 + 1.0) * 0.1},
                        Case{32767, 7670.0, 0.2}}) {
    EXPECT_EQ(steadyRestartDepth(c.draw), c.steady) << c.draw;
    EXPECT_EQ(unsteadyRestartDepth(c.draw), c.unsteady) << c.draw;
  }
}

TEST(NewtonDepth, ANegativeStartRestartsFromADrawnDepth) {
  // At a negative depth the residual has no value; after 1000 passes the iteration
  // restarts from a drawn depth and then converges.
  const double target = 5.0 * 0.03 / std::sqrt(0.001);
  const NormalDepth result = solveNormalDepth(10.0, 0.0, target, -5.0, unsteadyNewtonSettings, kSite);
  const NormalDepth plain = solveNormalDepth(10.0, 0.0, target, 1.0, unsteadyNewtonSettings, kSite);
  EXPECT_NEAR(result.depth, plain.depth, 0.001);
}

TEST(NewtonDepth, EndlessRestartsRefuseTheRunNamingTheSite) {
  // No depth meets a negative target; with no time allowed the second restart refuses.
  NewtonSettings settings = unsteadyNewtonSettings;
  settings.restartTimeLimit = std::chrono::seconds(0);
  try {
    solveNormalDepth(10.0, 0.0, -1.0, 1.0, settings, kSite);
    FAIL() << "no refusal";
  } catch (const InputError& error) {
    const std::string message = error.what();
    EXPECT_NE(message.find("steady initial flow"), std::string::npos) << message;
    EXPECT_NE(message.find("unsteady node 4"), std::string::npos) << message;
    EXPECT_NE(message.find("unsteady step 17"), std::string::npos) << message;
    EXPECT_NE(message.find("discharge of 0.25 m3/s"), std::string::npos) << message;
  }
}

TEST(NewtonDepth, ATargetWithoutAValueIsRefusedAtOnce) {
  // A discharge without a value (a routing that has blown up) can never converge.
  for (double target : {std::nan(""), HUGE_VAL}) {
    try {
      solveNormalDepth(10.0, 0.0, target, 1.0, unsteadyNewtonSettings, kSite);
      FAIL() << "no refusal";
    } catch (const InputError& error) {
      EXPECT_NE(std::string(error.what()).find("the target of the depth iteration is "), std::string::npos)
          << error.what();
    }
  }
}

}  // namespace
}  // namespace calvora
