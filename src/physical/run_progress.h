// The progress of a physical run, told after each simulated hour: the simulated date and
// hour on the configured clock, the share of the run done and the time left (from the
// wall time so far). On a terminal the console line is rewritten in place; the run log,
// and a console that is not a terminal, get one line per simulated day and one at the
// end:
//   Simulated 2026-07-16 00:00: 4.3 % done, about 1 min 12 s left
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/reporter.h"

namespace calvora {

class RunProgress {
 public:
  // hours: the hours the run simulates (result columns less one); the run starts at
  // startHour of startDate (YYYYMMDD).
  RunProgress(int32_t startDate, int32_t startHour, std::size_t hours, bool inPlace, Reporter& reporter);
  // After hour done (1 .. hours) has been simulated.
  void hourDone(std::size_t done);

 private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  std::chrono::sys_days startDay_;
  int32_t startHour_ = 0;
  std::size_t hours_ = 0;
  bool inPlace_ = false;
  Reporter& reporter_;
};

// "about 1 h 05 min left", "about 1 min 12 s left", "about 8 s left".
std::string timeLeftText(double seconds);

}  // namespace calvora
