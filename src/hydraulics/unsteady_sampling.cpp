/*
 * Decides when results are sampled and maps records from the unsteady nodes to the fine nodes. The
 * sampler fixes segments and offsets once, then recomputes the slopes for every record. It keeps a
 * reference to the distances, which must outlive it unchanged.
 */
#include "hydraulics/unsteady_sampling.h"

#include "base/input_error.h"

namespace calvora {

SamplingClock::SamplingClock(int32_t stepsPerMinute, double unsteadyTimeStep, int32_t startHour)
    : stepsPerMinute(stepsPerMinute),
      stepsPerHour(stepsPerMinute * 60),
      hourLength((60.0 / unsteadyTimeStep) * 60.0),
      currentHour(startHour) {}

void SamplingClock::advance() {
  // A time step of 0.5 gives an hour length of 7200, so the ticker runs from 0 to 7199 and then
  // wraps.
  if (hourTicker + 1 < hourLength) {
    hourTicker = hourTicker + 1;
  } else {
    hourTicker = 0;
    currentHour = currentHour + 1;
    if (currentHour == 24) currentHour = 0;
  }
}

ReachSampler::ReachSampler(const Series& distances, int32_t nodeCount)
    : distances_(distances),
      segment_(static_cast<std::size_t>(nodeCount)),
      offset_(static_cast<std::size_t>(nodeCount)),
      slope_(distances.size() < 2 ? 0 : distances.size() - 1) {
  if (distances.size() < 2) throw InputError("The reach needs at least two unsteady nodes to be sampled.");
  const int32_t lastSegment = static_cast<int32_t>(distances.size()) - 2;
  int32_t cursor = 0;
  for (int32_t node = 0; node < nodeCount; ++node) {
    const double x = node;
    // From the start of the last segment on, x stays in that segment, and beyond the end it
    // extrapolates. With distances 0, 1.5, 3, 4.5, x = 2 gets segment 1 and offset 0.5.
    int32_t chosen = lastSegment;
    if (x < distances[lastSegment]) {
      while (!(x <= distances[cursor + 1])) ++cursor;
      chosen = cursor;
    }
    segment_[node] = chosen;
    offset_[node] = x - distances[chosen];
  }
}

void ReachSampler::sample(const Series& record, Series& values) {
  formSlopes(record);
  for (std::size_t node = 0; node < segment_.size(); ++node) values[node] = valueAt(record, node);
}

void ReachSampler::formSlopes(const Series& record) {
  for (std::size_t i = 0; i < slope_.size(); ++i) {
    slope_[i] = (record[i + 1] - record[i]) / (distances_[i + 1] - distances_[i]);
  }
}

}  // namespace calvora
