/*
 * Turns the count of simulated hours into a calendar time, a share done and a time left
 * extrapolated from the wall time since construction, then sends the line to console or log.
 */
#include "physical/run_progress.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "physical/daily_summary.h"

namespace calvora {

std::string timeLeftText(double seconds) {
  // Rounding comes before the choice of unit, so 59.7 s becomes 60 and reads "about 1 min 00 s
  // left", not 60 s.
  const auto s = static_cast<long long>(std::llround(std::max(0.0, seconds)));
  char text[64];
  if (s >= 3600) {
    std::snprintf(text, sizeof text, "about %lld h %02lld min left", s / 3600, s % 3600 / 60);
  } else if (s >= 60) {
    std::snprintf(text, sizeof text, "about %lld min %02lld s left", s / 60, s % 60);
  } else {
    std::snprintf(text, sizeof text, "about %lld s left", s);
  }
  return text;
}

RunProgress::RunProgress(int32_t startDate, int32_t startHour, std::size_t hours, bool inPlace, Reporter& reporter)
    : startDay_(calendarDay(startDate)), startHour_(startHour), hours_(hours), inPlace_(inPlace), reporter_(reporter) {}

void RunProgress::hourDone(std::size_t done) {
  // Hours count from midnight of the start date: a start at 6 with 20 done gives 26, which is
  // 02:00 on the next day.
  const long hour = startHour_ + static_cast<long>(done);
  const std::chrono::year_month_day day(startDay_ + std::chrono::days(hour / 24));
  const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  // done must be at least 1, as the time left divides by this share: 30 s elapsed at 0.25 leaves
  // 120 - 30 = 90 s.
  const double share = static_cast<double>(done) / static_cast<double>(hours_);
  char line[160];
  std::snprintf(line, sizeof line, "Simulated %04d-%02u-%02u %02ld:00: %.1f %% done, %s",
                static_cast<int>(day.year()), static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()),
                hour % 24, 100.0 * share, timeLeftText(elapsed / share - elapsed).c_str());
  const bool dayEnds = hour % 24 == 0 || done == hours_;
  if (inPlace_) {
    reporter_.console(std::string("\r") + line + (done == hours_ ? "\n" : ""));
    reporter_.flush();
    if (dayEnds) reporter_.logLine(line);
  } else if (dayEnds) {
    reporter_.line(line);
  }
}

}  // namespace calvora
