// The two interpolation helpers of the set-up: linear interpolation with linear
// extrapolation from the end segments, and nearest-row lookup. X is the abscissa
// (at least two elements), Y holds at least as many values as X.
#pragma once

#include <cstddef>

#include "base/series.h"

namespace calvora {

// Value at x on the segment i of X: i = n - 2 when x >= X[n - 2] (also beyond the
// last abscissa), otherwise the smallest i with x <= X[i + 1].
double interpolateLinear(const Series& x, const Series& y, double query);

// The segment i of that rule for query: the value there is read from X[i] and X[i + 1].
std::size_t interpolationSegment(const Series& x, double query);

// The same rule at every query; the queries must be non-decreasing. A segment cursor
// moves forward only, so the cost is linear in queries plus rows, and every value is
// bit-identical to the single-query form.
Series interpolateLinear(const Series& x, const Series& y, const Series& queries);

// Each query (non-decreasing) takes Y of the nearer end of the cursor's segment; a
// query half-way takes the upstream value. The cursor advances one segment once a
// query reaches its downstream end, and never past the last segment.
Series nearestValues(const Series& x, const Series& y, const Series& queries);

}  // namespace calvora
