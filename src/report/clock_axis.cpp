/*
 * Chooses round clock times as ticks for an axis measured in columns. The axis range is turned
 * into minutes from midnight of the start date, a step is picked to suit the wanted number of
 * ticks, and each multiple of it is turned back into a column position with its label.
 */
#include "report/clock_axis.h"

#include <cmath>
#include <cstdio>

namespace calvora {

namespace {

constexpr int64_t kMinutesPerDay = 1440;

// The smallest listed step that splits the span into at most target parts: 1440 minutes with
// target 8 gives 180. Longer spans take whole days, rounded up: 100 days with target 5 gives 20
// days.
int64_t tickStep(double spanMinutes, int target) {
  static constexpr int64_t steps[] = {1, 2, 5, 10, 15, 30, 60, 120, 180, 360, 720, 1440, 2880, 7 * 1440, 14 * 1440};
  for (int64_t step : steps)
    if (spanMinutes / static_cast<double>(step) <= target) return step;
  const double days = std::ceil(spanMinutes / target / kMinutesPerDay);
  return static_cast<int64_t>(days) * kMinutesPerDay;
}

std::string hourText(int64_t minute) {
  int64_t ofDay = minute % kMinutesPerDay;
  // The remainder of a negative minute is negative in C++: -30 becomes 1410, shown as 23:30.
  if (ofDay < 0) ofDay += kMinutesPerDay;
  char text[16];
  std::snprintf(text, sizeof text, "%02lld:%02lld", static_cast<long long>(ofDay / 60),
                static_cast<long long>(ofDay % 60));
  return text;
}

}  // namespace

std::vector<AxisTick> clockTicks(const RunClock& clock, double low, double high, int target) {
  std::vector<AxisTick> ticks;
  // The negated comparison also turns away NaN limits.
  if (!(high >= low) || !std::isfinite(high - low) || clock.minutesPerColumn <= 0 || target < 1) return ticks;
  const double perColumn = clock.minutesPerColumn;
  const double startMinute = static_cast<double>(clock.startHour) * 60.0;
  const double lowMinute = startMinute + low * perColumn;
  const double highMinute = startMinute + high * perColumn;
  const int64_t step = tickStep(highMinute - lowMinute, target);
  int32_t shownDate = 0;
  // Starts at the first multiple not before low. With start hour 5, hourly columns, low 0 and step
  // 180, that is minute 360: column (360 - 300) / 60 = 1, labelled 06:00.
  for (int64_t k = static_cast<int64_t>(std::ceil(lowMinute / static_cast<double>(step)));
       static_cast<double>(k * step) <= highMinute && ticks.size() < 64; ++k) {
    const int64_t minute = k * step;
    const int32_t date = clock.dateAtMinute(minute);
    AxisTick tick;
    tick.value = (static_cast<double>(minute) - startMinute) / perColumn;
    // The year is shown with the first date and where it changes.
    const bool withYear = shownDate == 0 || date / 10000 != shownDate / 10000;
    if (step >= kMinutesPerDay) {
      tick.label = dayText(date, withYear);
    } else {
      tick.label = hourText(minute);
      if (date != shownDate) tick.secondLine = dayText(date, withYear);
    }
    shownDate = date;
    ticks.push_back(std::move(tick));
  }
  return ticks;
}

std::string clockAxisLabel(const RunClock& clock) { return "date and hour (" + clock.zoneText() + ")"; }

}  // namespace calvora
