/*
 * Checks how a run's columns become labels on a time axis. The first test flattens the ticks of a
 * column range into one line of text and compares it whole, so value, label and second line are
 * checked together; the second covers the axis title and the clock's own date arithmetic.
 */
#include "report/clock_axis.h"

#include <gtest/gtest.h>

namespace calvora {
namespace {

std::string shown(const std::vector<AxisTick>& ticks) {
  std::string text;
  for (const AxisTick& tick : ticks) {
    char value[32];
    // %g prints a whole column without decimals, so 15 reads as "15" in the expected strings.
    std::snprintf(value, sizeof value, "%g", tick.value);
    text += std::string(text.empty() ? "" : " | ") + value + " " + tick.label +
            (tick.secondLine.empty() ? "" : " / " + tick.secondLine);
  }
  return text;
}

TEST(ClockAxis, TicksFallOnWholeHoursAndDaysOfTheClock) {
  const struct {
    const char* what;
    RunClock clock;
    double low, high;
    const char* expected;
  } cases[] = {
      {"a day an hour a column", {20260715, 0, 60, 2}, 0, 23,
       "0 00:00 / 15 Jul 2026 | 3 03:00 | 6 06:00 | 9 09:00 | 12 12:00 | 15 15:00 | 18 18:00 | 21 21:00"},
      // A heat map's edges lie half a column out; the start hour is not a tick step.
      {"from 22:00 across midnight", {20260715, 22, 60, 2}, -0.5, 5.5,
       "0 22:00 / 15 Jul 2026 | 1 23:00 | 2 00:00 / 16 Jul | 3 01:00 | 4 02:00 | 5 03:00"},
      {"a week: one tick a day", {20260715, 0, 60, 2}, 0, 167,
       "0 15 Jul 2026 | 24 16 Jul | 48 17 Jul | 72 18 Jul | 96 19 Jul | 120 20 Jul | 144 21 Jul"},
      {"a minute a column across the new year", {20261231, 23, 1, 0}, 0, 90,
       "0 23:00 / 31 Dec 2026 | 15 23:15 | 30 23:30 | 45 23:45 | 60 00:00 / 1 Jan 2027 | 75 00:15 | 90 00:30"},
      {"four weeks: one a week", {20260701, 0, 60, 0}, 0, 28 * 24 - 1,
       "0 1 Jul 2026 | 168 8 Jul | 336 15 Jul | 504 22 Jul"},
  };
  for (const auto& c : cases) EXPECT_EQ(shown(clockTicks(c.clock, c.low, c.high)), c.expected) << c.what;
  // A range whose low end lies above its high end gives no ticks.
  EXPECT_TRUE(clockTicks({20260715, 0, 60, 2}, 5, 1).empty());
}

TEST(ClockAxis, TheTitleNamesTheTimeZone) {
  EXPECT_EQ(clockAxisLabel({20260715, 0, 60, 2}), "date and hour (UTC+2)");
  EXPECT_EQ(clockAxisLabel({20260715, 0, 60, -5}), "date and hour (UTC-5)");
  EXPECT_EQ(clockAxisLabel({20260715, 0, 60, 0}), "date and hour (UTC+0)");
  // One hour after 23:00 on 28 February 2026 is 1 March, as 2026 is no leap year; column -24 lies
  // a day before the start, so negative columns must count backwards.
  const RunClock clock{20260228, 23, 60, 1};
  EXPECT_EQ(clock.timeText(1), "2026-03-01 00:00");
  EXPECT_EQ(clock.dateOf(-24), 20260227);
  EXPECT_EQ(dayText(20260301, true), "1 Mar 2026");
}

}  // namespace
}  // namespace calvora
