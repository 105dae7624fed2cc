#include "hydraulics/temperature_transport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "hydraulics/unsteady_reach.h"
#include "support/recording_reporter.h"

namespace calvora {
namespace {

using testing::ReachShape;
using testing::RecordingReporter;
using testing::SilentReporter;
using testing::UnsteadyReach;

// A wet reach at rest: every node with depth 1, velocity v, width w and one temperature.
void fillWetReach(UnsteadyReach& reach, double temperature, double velocity = 0.1, double width = 10.0) {
  testing::SchemeModel& s = reach.model();
  UnsteadyFlow& f = reach.flow();
  for (int32_t node = 0; node < s.spacing.nodeCount; ++node) {
    f.routedDepth[node] = {1.0, 1.0};
    f.routedVelocity[node] = {velocity, velocity};
    f.routedTopWidth[node] = width;
    f.routedDischarge[0][node] = f.routedDischarge[1][node] = 1.0;
  }
  f.routedTemperature[0].assign(f.routedTemperature[0].size(), temperature);
  f.routedTemperature[1].assign(f.routedTemperature[1].size(), 0.0);
  s.unsteady.forcing.upstreamTemperature.assign(s.unsteady.forcing.upstreamTemperature.size(), temperature);
}

void predict(UnsteadyReach& reach, const Series& source, int32_t step) {
  advanceTemperaturePredictor(reach.flow(), reach.in(), reach.lateralTemperature, source, step);
}

void advance(UnsteadyReach& reach, const Series& source, int32_t step, Reporter& reporter) {
  predict(reach, source, step);
  advanceTemperatureCorrector(reach.flow(), reach.in(), reach.lateralTemperature, source, step, reporter);
}

void advance(UnsteadyReach& reach, const Series& source, int32_t step) {
  SilentReporter reporter;
  advance(reach, source, step, reporter);
}

TEST(TemperatureTransport, MixingWithATributary) {
  UnsteadyReach reach;
  testing::SchemeModel& s = reach.model();
  UnsteadyFlow& f = reach.flow();
  f.routedDischarge[0][0] = 1.0;
  f.routedTemperature[0][0] = 20.0;
  f.routedDischarge[1][1] = 1.0;
  s.unsteady.lateralInflows.discharge[1][0] = 1.0;
  reach.lateralTemperature[1][0] = 10.0;
  mixInflows(f, s.in(), reach.lateralTemperature, 1, 0, 0);
  EXPECT_EQ(f.mixingCorrection[0][1], -5.0);

  // No correction when the node's own or the arriving discharge is not positive.
  f.mixingCorrection[1][1] = 7.0;
  mixInflows(f, s.in(), reach.lateralTemperature, 1, 1, 0);  // level 1 of node 0 carries nothing
  EXPECT_EQ(f.mixingCorrection[1][1], 7.0);
  f.routedDischarge[1][1] = 0.0;
  f.mixingCorrection[0][1] = 7.0;
  mixInflows(f, s.in(), reach.lateralTemperature, 1, 0, 0);
  EXPECT_EQ(f.mixingCorrection[0][1], 7.0);
}

TEST(TemperatureTransport, EqualTemperaturesWithoutSourcesStayUnchanged) {
  UnsteadyReach reach;
  UnsteadyFlow& f = reach.flow();
  fillWetReach(reach, 12.5);
  RecordingReporter reporter;
  advance(reach, Series(3, 0.0), 0, reporter);
  EXPECT_EQ(reporter.consoleText, "");
  EXPECT_EQ(reporter.logContents, "");
  EXPECT_EQ(f.routedTemperatureOut, Series(3, 12.5));
  EXPECT_EQ(f.routedTemperature[0], f.routedTemperature[1]);
  EXPECT_EQ(f.predictorRate, Series(3, 0.0));  // and the corrector's rate: the step leaves the water as it was
}

TEST(TemperatureTransport, DispersionIsCappedForStability) {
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
    fillWetReach(reach, 10.0, 1.0, c.width);
    predict(reach, Series(3, 0.0), 0);
    if (c.capped) {
      EXPECT_EQ(reach.flow().dispersionCoefficient[1], 4500.0);
    } else {
      EXPECT_NEAR(reach.flow().dispersionCoefficient[1], 4000.0, 1e-9);
    }
  }
}

TEST(TemperatureTransport, TheLastNodeIsItsOwnDownstreamNode) {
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
    UnsteadyFlow& f = reach.flow();
    fillWetReach(reach, 20.0);
    f.routedTemperature[0][2] = 30.0;
    predict(reach, Series(3, 0.0), 0);
    EXPECT_EQ(f.routedTemperature[1][1] != 20.0, c.node1Changes) << c.nodeCount;
    // Node 2 loses heat only upstream: dispersion toward node 1 and no flux out.
    EXPECT_LT(f.routedTemperature[1][2], 30.0);
  }
}

TEST(TemperatureTransport, TemperaturesOutsideZeroToFiftyAreReported) {
  UnsteadyReach reach;
  fillWetReach(reach, 50.5);
  RecordingReporter reporter;
  advance(reach, Series(3, 0.0), 0, reporter);
  const std::string pair =
      "Model is unstable.  There could be a variety of reasons for this.\n"
      "Check your input data, or try decreasing time step and/or increasing distance step.\n";
  EXPECT_EQ(reporter.consoleText, pair + pair + pair);
  EXPECT_EQ(reporter.logContents, pair + pair + pair);
}

TEST(TemperatureTransport, DryNodesKeepTheirTemperatureAndNodeZeroTakesTheUpstream) {
  UnsteadyReach reach;
  fillWetReach(reach, 10.0);
  reach.model().unsteady.forcing.upstreamTemperature[0] = 14.0;
  reach.flow().dryFlags[1] = 1;
  const Series source = {0.0, 0.01, 0.0};
  advance(reach, source, 0);
  EXPECT_EQ(reach.flow().routedTemperatureOut[0], 14.0);
  EXPECT_EQ(reach.flow().routedTemperatureOut[1], 10.0);
}

TEST(TemperatureTransport, AHeatSourceWarmsByItsRateOverTheStep) {
  ReachShape shape;
  shape.unsteadyTimeStep = 10.0;
  UnsteadyReach reach(shape);
  UnsteadyFlow& f = reach.flow();
  fillWetReach(reach, 10.0, 0.0);  // no flow: no advection and no dispersion
  const Series source = {0.0, 0.001, 0.001};
  advance(reach, source, 0);
  EXPECT_EQ(f.predictorRate[1], 0.001);
  EXPECT_EQ(f.routedTemperatureOut[1], ((0.001 + 0.001) * 0.5 * 10.0) + 10.0);
  EXPECT_EQ(f.routedTemperature[0][1], f.routedTemperatureOut[1]);
}

}  // namespace
}  // namespace calvora
