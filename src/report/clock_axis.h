// The time axis of a chart on a run's clock: ticks at whole minutes, hours or days of
// the clock (a step of 1, 2, 5, 10, 15 or 30 minutes, 1, 2, 3, 6 or 12 hours, or whole
// days), labelled with the hour and, below it, the date where the day changes, and the
// axis title naming the time zone.
#pragma once

#include <string>
#include <vector>

#include "report/run_clock.h"
#include "report/svg_chart.h"

namespace calvora {

// At most about target ticks between the columns low and high (fractions allowed), each
// at its column; a date label carries the year where it is the first or the year changes.
std::vector<AxisTick> clockTicks(const RunClock& clock, double low, double high, int target = 8);

// "date and hour (UTC+2)".
std::string clockAxisLabel(const RunClock& clock);

}  // namespace calvora
