/*
 * Checks linear interpolation and nearest-value lookup over a table of abscissae. The reference
 * plainLinear searches anew for every query, and both forms of interpolateLinear must agree with
 * it to the last bit on random tables. Small tables with hand-computed results cover
 * extrapolation, repeated abscissae, ties and queries past the end.
 */
#include "model/interpolation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <random>

namespace calvora {
namespace {

// The rule written out for one query, searched from the first segment every time.
double plainLinear(const Series& x, const Series& y, double query) {
  // Needs at least two points: n - 2 is unsigned and would wrap around for fewer.
  const std::size_t n = x.size();
  std::size_t i = 0;
  // From the second-last abscissa on, the last segment applies, also beyond the data. This bound
  // also ends the search below, since a smaller query must meet an x[i + 1] that is not less than
  // it.
  if (query >= x[n - 2]) {
    i = n - 2;
  } else {
    while (query > x[i + 1]) ++i;
  }
  // The order of operations matters because results are compared bit by bit. For x = 0, 100, 200
  // and y = 10, 20, 40, query 150 gives 20 / 100 * 50 + 20 = 30.
  return (y[i + 1] - y[i]) / (x[i + 1] - x[i]) * (query - x[i]) + y[i];
}

TEST(InterpolateLinear, InsideAndBeyondTheData) {
  const Series x = {0, 100, 200};
  const Series y = {10, 20, 40};
  const struct {
    double query, expected;
  } cases[] = {{50, 15}, {150, 30}, {250, 50}, {-50, 5}, {100, 20}, {99, 19.9}, {0, 10}, {200, 40}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(interpolateLinear(x, y, c.query), c.expected) << c.query;
  // x = 100 already lies on the last segment and returns Y[1] exactly.
  EXPECT_EQ(interpolateLinear(x, y, 100.0), 20.0);
}

TEST(InterpolateLinear, SeriesFormIsBitIdenticalToThePlainRule) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> step(0.01, 40.0);
  std::uniform_real_distribution<double> value(-50.0, 50.0);
  for (int trial = 0; trial < 40; ++trial) {
    // Cycles through tables of 2 to 10 rows, 2 being the smallest with a segment.
    const int rows = 2 + trial % 9;
    Series x, y;
    double position = value(random);
    for (int r = 0; r < rows; ++r) {
      x.push_back(position);
      y.push_back(value(random));
      position += step(random);
    }
    Series queries;
    for (double q = x.front() - 30.0; q < x.back() + 30.0; q += step(random) / 8.0) queries.push_back(q);
    queries.insert(queries.end(), x.begin(), x.end());  // every abscissa exactly
    // Merges the appended abscissae into the sweep so that the queries ascend.
    std::sort(queries.begin(), queries.end());

    const Series values = interpolateLinear(x, y, queries);
    ASSERT_EQ(values.size(), queries.size());
    for (std::size_t k = 0; k < queries.size(); ++k) {
      // Comparing the bit patterns also tells 0.0 from -0.0, which == on doubles would not.
      EXPECT_EQ(std::bit_cast<uint64_t>(values[k]), std::bit_cast<uint64_t>(plainLinear(x, y, queries[k])));
      EXPECT_EQ(std::bit_cast<uint64_t>(interpolateLinear(x, y, queries[k])),
                std::bit_cast<uint64_t>(plainLinear(x, y, queries[k])));
    }
  }
}

TEST(InterpolateLinear, SeriesFormKeepsThePlainRuleOnRepeatedAbscissae) {
  // A time axis may repeat a step; the zero-width segment is then never chosen.
  const Series x = {0, 3, 3, 6, 6};
  // Query 3 stops on the first segment and gives 2; query 3.5 passes the repeated 3 and starts
  // from 5.
  const Series y = {1, 2, 5, 7, 9};
  Series queries;
  for (double q = -1.0; q <= 8.0; q += 0.5) queries.push_back(q);
  const Series values = interpolateLinear(x, y, queries);
  for (std::size_t k = 0; k < queries.size(); ++k) {
    EXPECT_EQ(std::bit_cast<uint64_t>(values[k]), std::bit_cast<uint64_t>(plainLinear(x, y, queries[k])))
        << queries[k];
  }
}

TEST(NearestValues, UpstreamValueOnATieAndOneSegmentPerQuery) {
  const Series x = {1, 10, 20};
  const Series y = {100, 200, 300};
  Series queries;
  for (int q = 1; q <= 20; ++q) queries.push_back(q);
  const Series values = nearestValues(x, y, queries);
  for (int q = 1; q <= 20; ++q) {
    // The midpoints are 5.5 and 15: query 5 is nearer to 1 and 6 nearer to 10, while 15 is a tie
    // and keeps the upstream 200.
    const double expected = q <= 5 ? 100 : (q <= 15 ? 200 : 300);
    EXPECT_EQ(values[static_cast<std::size_t>(q - 1)], expected) << q;
  }
}

TEST(NearestValues, StaysOnTheLastSegmentPastTheLastAbscissa) {
  const Series x = {1, 10, 20};
  const Series y = {100, 200, 300};
  Series queries;
  for (int q = 1; q <= 20; ++q) queries.push_back(q);
  queries.insert(queries.end(), {21, 40, 1000});
  const Series values = nearestValues(x, y, queries);
  // Element 19 is query 20, the last abscissa itself; the three after it are the appended queries.
  EXPECT_EQ(Series(values.begin() + 19, values.end()), (Series{300, 300, 300, 300}));
}

}  // namespace
}  // namespace calvora
