/*
 * Checks the two helpers that turn unsteady results into output records. ReachSampler spreads
 * values at the unsteady nodes over the fine nodes and must match interpolateLinear to the last
 * bit. SamplingClock tells at which steps a minute or hour column is due and keeps the hour of
 * day. The caller asks the clock first, raises the column counters itself and then calls advance
 * once per step.
 */
#include "hydraulics/unsteady_sampling.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "fluxes/node_fluxes.h"
#include "model/interpolation.h"

namespace calvora {
namespace {

Series unsteadyNodeDistances(int32_t nodeCount, double distanceStep) {
  // The cast drops the fraction: 250 nodes at spacing 7 give 36 distances ending at 245, so fine
  // nodes 246 to 249 lie beyond the last one.
  const int32_t nodes = static_cast<int32_t>(nodeCount / distanceStep + 1.0);
  Series distances(static_cast<std::size_t>(nodes));
  for (int32_t i = 0; i < nodes; ++i) distances[i] = i * distanceStep;
  // The first distance is 1, not 0, so fine node 0 lies before it. At spacing 1 the first two
  // distances are both 1, an interval of zero length.
  distances[0] = 1.0;
  return distances;
}

// Unlike ==, this tells 0.0 from -0.0 and accepts two NaNs with the same bits.
bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(ReachSampler, EqualsThePlainInterpolationBitForBit) {
  struct Case {
    int32_t nodeCount;
    double distanceStep;
  };
  // The fixed seed makes a failing record repeatable.
  std::mt19937 random(7);
  std::uniform_real_distribution<double> value(-50.0, 50.0);
  for (const Case& c : {Case{1000, 100.0}, Case{1000, 1.0}, Case{250, 7.0}, Case{53, 2.0}, Case{12, 12.0}}) {
    const Series distances = unsteadyNodeDistances(c.nodeCount, c.distanceStep);
    ReachSampler sampler(distances, c.nodeCount);
    Series values(static_cast<std::size_t>(c.nodeCount), 0.0);
    for (int32_t recordNumber = 0; recordNumber < 3; ++recordNumber) {  // the slopes formed anew each time
      Series record(distances.size());
      for (double& v : record) v = value(random);
      sampler.sample(record, values);
      for (int32_t x = 0; x < c.nodeCount; ++x) {
        const double expected = interpolateLinear(distances, record, static_cast<double>(x));
        ASSERT_TRUE(sameBits(values[x], expected))
            << "nodes " << c.nodeCount << " spacing " << c.distanceStep << " x " << x << ": "
            << values[x] << " vs " << expected;
      }
    }
  }
}

// Steps at which a run of `steps` unsteady steps writes minute and hour columns.
struct Sampled {
  std::vector<int32_t> minuteSteps, hourSteps, minuteColumns, hourColumns;
};

Sampled runClock(int32_t stepsPerMinute, double timeStep, int32_t steps) {
  SamplingClock clock(stepsPerMinute, timeStep, 0);
  Sampled sampled;
  for (int32_t step = 0; step < steps; ++step) {
    // Asked before advance, so step 0 is sampled into column 0.
    if (clock.samplesMinute()) {
      sampled.minuteSteps.push_back(step);
      sampled.minuteColumns.push_back(clock.minuteColumn++);
    }
    if (clock.samplesHour()) {
      sampled.hourSteps.push_back(step);
      sampled.hourColumns.push_back(clock.hourColumn++);
    }
    clock.advance();
  }
  return sampled;
}

// 180 steps of 60 s are three hours: 180 minute columns and 3 hour columns.
TEST(SamplingClock, SixtySecondStepsSampleEveryStepAndEverySixtieth) {
  const Sampled sampled = runClock(1, 60.0, 180);
  ASSERT_EQ(sampled.minuteSteps.size(), 180u);
  for (int32_t step = 0; step < 180; ++step) {
    EXPECT_EQ(sampled.minuteSteps[step], step);
    EXPECT_EQ(sampled.minuteColumns[step], step);
  }
  EXPECT_EQ(sampled.hourSteps, (std::vector<int32_t>{0, 60, 120}));
  EXPECT_EQ(sampled.hourColumns, (std::vector<int32_t>{0, 1, 2}));
}

TEST(SamplingClock, ThirtySecondStepsSampleEveryOtherStep) {
  const Sampled sampled = runClock(2, 30.0, 360);
  ASSERT_EQ(sampled.minuteSteps.size(), 180u);
  for (int32_t column = 0; column < 180; ++column) {
    // Two 30 s steps make a minute, so column 5 is written at step 10.
    EXPECT_EQ(sampled.minuteSteps[column], 2 * column);
    EXPECT_EQ(sampled.minuteColumns[column], column);
  }
  EXPECT_EQ(sampled.hourSteps, (std::vector<int32_t>{0, 120, 240}));
}

TEST(SamplingClock, BankSideFollowsTheHourOfDay) {
  // Start at hour 11 with 30-second steps: 120 steps on side 1, then side 2 from hour 12.
  SamplingClock clock(2, 30.0, 11);
  for (int32_t step = 0; step < 240; ++step) {
    EXPECT_EQ(isFirstSideHour(clock.currentHour), step < 120) << step;
    EXPECT_EQ(clock.currentHour, step < 120 ? 11 : 12) << step;
    clock.advance();
  }
  // The hour changes inside advance: the 120th call moves it to 12 and the 240th to 13.
  EXPECT_EQ(clock.currentHour, 13);
}

TEST(SamplingClock, HourOfDayWrapsAfterTwentyThree) {
  SamplingClock clock(1, 60.0, 23);
  for (int32_t step = 0; step < 60; ++step) {
    EXPECT_FALSE(isFirstSideHour(clock.currentHour));
    clock.advance();
  }
  EXPECT_EQ(clock.currentHour, 0);
  EXPECT_TRUE(isFirstSideHour(clock.currentHour));
  // The advance that completes the hour also sets the ticker back, so the next hour counts from
  // zero.
  EXPECT_EQ(clock.hourTicker, 0);
}

}  // namespace
}  // namespace calvora
