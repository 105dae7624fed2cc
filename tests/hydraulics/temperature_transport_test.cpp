#include "hydraulics/temperature_transport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "hydraulics/unsteady_reach.h"
#include "support/working_folder.h"

namespace calvora {
namespace {

using TemperatureTransport = testing::WorkingFolderTest;

using testing::ReachShape;
using testing::UnsteadyReach;
using ::testing::internal::CaptureStdout;
using ::testing::internal::GetCapturedStdout;

// A wet reach at rest: every node with depth 1, velocity v, width w and one temperature.
void fillWetReach(ModelState& s, double temperature, double velocity = 0.1, double width = 10.0) {
  for (int32_t node = 0; node < s.unsteadyNodeCount; ++node) {
    s.routedDepth[node] = {1.0, 1.0};
    s.routedVelocity[node] = {velocity, velocity};
    s.routedTopWidth[node] = width;
    s.routedDischarge[0][node] = s.routedDischarge[1][node] = 1.0;
  }
  s.routedTemperature[0].assign(s.routedTemperature[0].size(), temperature);
  s.routedTemperature[1].assign(s.routedTemperature[1].size(), 0.0);
  s.upstreamTemperatureUnsteady.assign(s.upstreamTemperatureUnsteady.size(), temperature);
}

void advance(ModelState& s, const Series& source, int32_t step) {
  advanceTemperaturePredictor(s, source, step);
  advanceTemperatureCorrector(s, source, step);
}

TEST_F(TemperatureTransport, MixingWithATributary) {
  UnsteadyReach reach;
  ModelState& s = reach.state();
  s.mixingCorrection.assign(2, Series(4, 0.0));
  s.routedDischarge[0][0] = 1.0;
  s.routedTemperature[0][0] = 20.0;
  s.routedDischarge[1][1] = 1.0;
  s.lateralDischarge[1][0] = 1.0;
  s.lateralTemperature[1][0] = 10.0;
  mixInflows(s, 1, 0, 0);
  EXPECT_EQ(s.mixingCorrection[0][1], -5.0);

  // No correction when the node's own or the arriving discharge is not positive.
  s.mixingCorrection[1][1] = 7.0;
  mixInflows(s, 1, 1, 0);  // level 1 of node 0 carries nothing
  EXPECT_EQ(s.mixingCorrection[1][1], 7.0);
  s.routedDischarge[1][1] = 0.0;
  s.mixingCorrection[0][1] = 7.0;
  mixInflows(s, 1, 0, 0);
  EXPECT_EQ(s.mixingCorrection[0][1], 7.0);
}

TEST_F(TemperatureTransport, EqualTemperaturesWithoutSourcesStayUnchanged) {
  UnsteadyReach reach;
  ModelState& s = reach.state();
  fillWetReach(s, 12.5);
  CaptureStdout();
  advance(s, Series(3, 0.0), 0);
  EXPECT_EQ(GetCapturedStdout(), "");
  EXPECT_EQ(s.routedTemperatureOut, Series(3, 12.5));
  EXPECT_EQ(s.routedTemperature[0], s.routedTemperature[1]);
  EXPECT_EQ(s.predictorRate, Series(3, 0.0));
  EXPECT_EQ(s.correctorRate, Series(3, 0.0));
}

TEST_F(TemperatureTransport, DispersionIsCappedForStability) {
  // Time step 1, spacing 100: a dispersion above 5000 becomes 100^2 x 0.45 / 1 = 4500.
  struct Case {
    double width;
    bool capped;
  };
  for (const Case& c : {Case{std::sqrt(6000.0 / 0.011), true}, Case{std::sqrt(4000.0 / 0.011), false}}) {
    ReachShape shape;
    shape.unsteadyTimeStep = 1.0;
    shape.bedSlope = 0.0;  // the shear velocity is then the velocity
    UnsteadyReach reach(shape);
    ModelState& s = reach.state();
    fillWetReach(s, 10.0, 1.0, c.width);
    advanceTemperaturePredictor(s, Series(3, 0.0), 0);
    if (c.capped) {
      EXPECT_EQ(s.dispersionCoefficient[1], 4500.0);
    } else {
      EXPECT_NEAR(s.dispersionCoefficient[1], 4000.0, 1e-9);
    }
  }
}

TEST_F(TemperatureTransport, TheLastNodeIsItsOwnDownstreamNode) {
  // Downstream of node i is node i + 1 only while nodeCount - (i + 1) x spacing > 0: with
  // 250 nodes node 1 sees node 2; with 200 nodes neither node 1 nor node 2 sees beyond itself.
  struct Case {
    int32_t nodeCount;
    bool node1Changes;
  };
  for (const Case& c : {Case{250, true}, Case{200, false}}) {
    ReachShape shape;
    shape.nodeCount = c.nodeCount;
    UnsteadyReach reach(shape);
    ModelState& s = reach.state();
    fillWetReach(s, 20.0);
    s.routedTemperature[0][2] = 30.0;
    advanceTemperaturePredictor(s, Series(3, 0.0), 0);
    EXPECT_EQ(s.routedTemperature[1][1] != 20.0, c.node1Changes) << c.nodeCount;
    // Node 2 loses heat only upstream: dispersion toward node 1 and no flux out.
    EXPECT_LT(s.routedTemperature[1][2], 30.0);
  }
}

TEST_F(TemperatureTransport, TemperaturesOutsideZeroToFiftyAreReported) {
  UnsteadyReach reach;
  ModelState& s = reach.state();
  fillWetReach(s, 50.5);
  CaptureStdout();
  advance(s, Series(3, 0.0), 0);
  const std::string pair =
      "Model is unstable.  There could be a variety of reasons for this.\n"
      "Check your input data, or try decreasing time step and/or increasing distance step.\n";
  EXPECT_EQ(GetCapturedStdout(), pair + pair + pair);
  EXPECT_EQ(log(), pair + pair + pair);
}

TEST_F(TemperatureTransport, DryNodesKeepTheirTemperatureAndNodeZeroTakesTheUpstream) {
  UnsteadyReach reach;
  ModelState& s = reach.state();
  fillWetReach(s, 10.0);
  s.upstreamTemperatureUnsteady[0] = 14.0;
  s.dryFlags[1] = 1;
  const Series source = {0.0, 0.01, 0.0};
  advance(s, source, 0);
  EXPECT_EQ(s.routedTemperatureOut[0], 14.0);
  EXPECT_EQ(s.routedTemperatureOut[1], 10.0);
}

TEST_F(TemperatureTransport, AHeatSourceWarmsByItsRateOverTheStep) {
  ReachShape shape;
  shape.unsteadyTimeStep = 10.0;
  UnsteadyReach reach(shape);
  ModelState& s = reach.state();
  fillWetReach(s, 10.0, 0.0);  // no flow: no advection and no dispersion
  const Series source = {0.0, 0.001, 0.001};
  advance(s, source, 0);
  EXPECT_EQ(s.predictorRate[1], 0.001);
  EXPECT_EQ(s.routedTemperatureOut[1], ((0.001 + 0.001) * 0.5 * 10.0) + 10.0);
  EXPECT_EQ(s.routedTemperature[0][1], s.routedTemperatureOut[1]);
}

}  // namespace
}  // namespace calvora
