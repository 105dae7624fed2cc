// Sampling of the explicit scheme's results: the clock that says which unsteady steps
// are written to the per-minute and per-hour matrices and keeps the hour of day, and
// the interpolation of a record of the unsteady nodes onto the fine nodes.
#pragma once

#include <cstdint>
#include <vector>

#include "base/series.h"

namespace calvora {

// Counters of the time loop; stepsPerMinute = trunc(60 / unsteadyTimeStep) >= 1.
struct SamplingClock {
  SamplingClock(int32_t stepsPerMinute, double unsteadyTimeStep, int32_t startHour);

  bool samplesMinute() const { return hourTicker % stepsPerMinute == 0; }
  bool samplesHour() const { return hourTicker % stepsPerHour == 0; }
  // After a step: the next step of the hour, or the first step of the next hour.
  void advance();

  int32_t stepsPerMinute;
  int32_t stepsPerHour;
  double hourLength;  // (60 / unsteadyTimeStep) * 60 unsteady steps
  int32_t hourTicker = 0;
  int32_t currentHour;
  int32_t minuteColumn = 0;
  int32_t hourColumn = 0;
};

// Linear interpolation of a record given at the unsteady node distances onto the fine
// nodes 0, 1, .., nodeCount - 1 (the node index taken as the position). Every value
// equals interpolateLinear(distances, record, x) bit for bit: the segment of each x is
// found once with a moving cursor, and the same operations are done in the same order.
class ReachSampler {
 public:
  // distances: increasing, at least two elements.
  ReachSampler(const Series& distances, int32_t nodeCount);

  // Writes the record's value at fine node x into values[x] for every x (nodeCount
  // elements).
  void sample(const Series& record, Series& values);

 private:
  void formSlopes(const Series& record);
  double valueAt(const Series& record, std::size_t node) const {
    const int32_t i = segment_[node];
    return slope_[i] * offset_[node] + record[i];
  }

  const Series& distances_;
  std::vector<int32_t> segment_;  // per fine node
  Series offset_;                 // x - distances[segment]
  Series slope_;                  // per segment, for the record being sampled
};

}  // namespace calvora
