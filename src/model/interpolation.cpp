/*
 * Reads a value off a table, either along the straight line through a segment's two ends or from
 * the nearer row. The single-query and the series form share one line formula and one test for the
 * last segment, so their results agree. Neighbouring abscissas must differ, since the formula
 * divides by the segment's width.
 */
#include "model/interpolation.h"

#include <cstddef>

namespace calvora {

namespace {

double valueOnSegment(const Series& x, const Series& y, std::size_t i, double query) {
  return (y[i + 1] - y[i]) / (x[i + 1] - x[i]) * (query - x[i]) + y[i];
}

}  // namespace

std::size_t interpolationSegment(const Series& x, double query) {
  // The subtraction is unsigned, so it needs two rows: with fewer it would wrap to a huge index.
  const std::size_t last = x.size() - 2;
  std::size_t i = 0;
  if (query >= x[last]) {
    i = last;
  } else {
    while (i < last && query > x[i + 1]) ++i;
  }
  return i;
}

double interpolateLinear(const Series& x, const Series& y, double query) {
  return valueOnSegment(x, y, interpolationSegment(x, query), query);
}

Series interpolateLinear(const Series& x, const Series& y, const Series& queries) {
  // The set of segments whose downstream end is not below the query only shrinks as
  // the query grows, so its smallest member never moves back.
  const std::size_t last = x.size() - 2;
  Series values;
  values.reserve(queries.size());
  std::size_t cursor = 0;
  for (double query : queries) {
    std::size_t i = last;
    if (!(query >= x[last])) {
      while (cursor < last && query > x[cursor + 1]) ++cursor;
      i = cursor;
    }
    values.push_back(valueOnSegment(x, y, i, query));
  }
  return values;
}

Series nearestValues(const Series& x, const Series& y, const Series& queries) {
  const std::size_t last = x.size() - 2;
  Series values;
  values.reserve(queries.size());
  std::size_t k = 0;
  for (double query : queries) {
    const double toUpstream = query - x[k];
    const double toDownstream = x[k + 1] - query;
    // With x = 0, 10 a query of 5 ties and takes y[0], while 6 takes y[1].
    values.push_back(toUpstream > toDownstream ? y[k + 1] : y[k]);
    if (query >= x[k + 1] && k < last) ++k;
  }
  return values;
}

}  // namespace calvora
