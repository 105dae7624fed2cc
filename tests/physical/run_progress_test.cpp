// The physical run's progress: the simulated date on the configured clock, one log line
// per simulated day and one at the end, the console line rewritten in place on a
// terminal, the time left in words.
#include "physical/run_progress.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/recording_reporter.h"

namespace calvora {
namespace {

using testing::RecordingReporter;

TEST(RunProgress, OneLinePerSimulatedDayAndAtTheEnd) {
  RecordingReporter reporter;
  RunProgress progress(20260731, 12, 48, false, reporter);  // 12:00 on 31 July, two days
  for (std::size_t h = 1; h <= 48; ++h) progress.hourDone(h);
  ASSERT_EQ(reporter.lines.size(), 3u);
  EXPECT_TRUE(reporter.lines[0].starts_with("Simulated 2026-08-01 00:00: 25.0 % done, about ")) << reporter.lines[0];
  EXPECT_TRUE(reporter.lines[1].starts_with("Simulated 2026-08-02 00:00: 75.0 % done, about ")) << reporter.lines[1];
  EXPECT_TRUE(reporter.lines[2].starts_with("Simulated 2026-08-02 12:00: 100.0 % done, about 0 s left"))
      << reporter.lines[2];
  EXPECT_EQ(reporter.consoleText, reporter.logContents);
}

TEST(RunProgress, OnATerminalTheConsoleLineIsRewrittenInPlace) {
  RecordingReporter reporter;
  RunProgress progress(20261231, 20, 6, true, reporter);
  for (std::size_t h = 1; h <= 6; ++h) progress.hourDone(h);
  EXPECT_EQ(std::count(reporter.consoleText.begin(), reporter.consoleText.end(), '\r'), 6);
  EXPECT_EQ(std::count(reporter.consoleText.begin(), reporter.consoleText.end(), '\n'), 1);  // after the last
  EXPECT_NE(reporter.consoleText.find("\rSimulated 2026-12-31 21:00: 16.7 % done"), std::string::npos);
  // The log: the new year's first hour and the end.
  EXPECT_EQ(std::count(reporter.logContents.begin(), reporter.logContents.end(), '\n'), 2);
  EXPECT_TRUE(reporter.logContents.starts_with("Simulated 2027-01-01 00:00: 66.7 % done")) << reporter.logContents;
  EXPECT_GE(reporter.flushes, 6);
}

TEST(RunProgress, TimeLeftInWords) {
  EXPECT_EQ(timeLeftText(0.4), "about 0 s left");
  EXPECT_EQ(timeLeftText(59.4), "about 59 s left");
  EXPECT_EQ(timeLeftText(72.0), "about 1 min 12 s left");
  EXPECT_EQ(timeLeftText(3900.0), "about 1 h 05 min left");
  EXPECT_EQ(timeLeftText(-5.0), "about 0 s left");
}

}  // namespace
}  // namespace calvora
