/*
 * Checks the parts that charts are built from (tick choice, tick text, thinning of long series,
 * escaping) and then whole heat maps and line charts. The drawings are judged by counting and
 * finding fragments of SVG text, so a change in how paths or text elements are written has to be
 * followed here.
 */
#include "report/svg_chart.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace calvora {
namespace {

std::size_t countOf(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

TEST(SvgChart, NiceTicksAreRoundStepsInsideTheRange) {
  const struct {
    double low, high;
    int target;
    double step;
    std::vector<double> values;
  } cases[] = {
      {0, 10, 5, 2, {0, 2, 4, 6, 8, 10}},
      {0.1, 0.9, 4, 0.2, {0.2, 0.4, 0.6, 0.8}},
      {-350, 256, 6, 100, {-300, -200, -100, 0, 100, 200}},
      {0, 1440, 8, 200, {0, 200, 400, 600, 800, 1000, 1200, 1400}},
  };
  // The target is an aim, not a count: 0 to 1440 with target 8 asks for steps of 180 and gets 200,
  // and 0 to 10 with target 5 gives six ticks.
  for (const auto& c : cases) {
    const Ticks ticks = niceTicks(c.low, c.high, c.target);
    EXPECT_DOUBLE_EQ(ticks.step, c.step) << c.low << " " << c.high;
    ASSERT_EQ(ticks.values.size(), c.values.size()) << c.low << " " << c.high;
    for (std::size_t i = 0; i < c.values.size(); ++i) EXPECT_NEAR(ticks.values[i], c.values[i], 1e-12);
  }
  // A range of 4 with target 8 asks for steps of 0.5; the last argument holds the step at 1.
  EXPECT_EQ(niceTicks(-0.5, 3.5, 8, 1.0).values, (std::vector<double>{0, 1, 2, 3}));  // whole rows only
  EXPECT_EQ(niceTicks(5, 5, 6).values, (std::vector<double>{5}));
  // In binary 0.1 * 3 comes out slightly above 0.3, and a tiny negative value must not print as
  // "-0".
  EXPECT_EQ(tickText(0.1 * 3, 0.1), "0.3");
  EXPECT_EQ(tickText(-1e-17, 0.2), "0");
}

TEST(SvgChart, LinesKeepEveryPointOrTheExtremesOfEachStretch) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const auto split = drawnLines({0, 1, 2, 3, 4}, {1, 2, nan, 4, 5}, 100);
  // The NaN at x = 2 belongs to neither line: it ends the first, and the second starts at x = 3.
  ASSERT_EQ(split.size(), 2u);
  EXPECT_EQ(split[0].size(), 2u);
  EXPECT_EQ(split[1].front(), (std::pair<double, double>{3, 4}));

  Series x(100000), y(100000);
  for (std::size_t i = 0; i < x.size(); ++i) x[i] = i, y[i] = std::sin(i * 0.001);
  y[54321] = 7.0;  // a one-value spike must survive the thinning
  y[12345] = -7.0;
  const auto thinned = drawnLines(x, y, 1000);
  ASSERT_EQ(thinned.size(), 1u);
  EXPECT_LE(thinned[0].size(), 1000u);
  // The sine stays within -1 and 1, so 7 and -7 can only come from the two spikes.
  double high = -10, low = 10;
  for (const auto& point : thinned[0]) high = std::max(high, point.second), low = std::min(low, point.second);
  EXPECT_EQ(high, 7.0);
  EXPECT_EQ(low, -7.0);
}

TEST(SvgChart, HeatMapDrawsBoundedCellsWithItsScale) {
  ResultMatrix matrix{2000, 1440, std::vector<double>(2000u * 1440u)};
  uint32_t noise = 1;
  for (double& value : matrix.values) {  // the worst case for merging equal cells
    // Unsigned arithmetic wraps, so the same noise comes out in each run. The values lie between 0
    // and 9.99, inside the map's scale.
    noise = noise * 1664525u + 1013904223u;
    value = (noise >> 8) % 1000 / 100.0;
  }
  HeatMap map{"T over distance and time", "time step", "distance downstream (m)", "water temperature (°C)", 1.0, 1.0,
              0.0, 10.0};
  const std::string svg = heatMapSvg(map, matrix);
  EXPECT_LE(countOf(svg, "v1h-"), std::size_t{kHeatMapRows * kHeatMapColumns});
  EXPECT_LT(svg.size(), 2'000'000u);
  EXPECT_NE(svg.find("water temperature (°C)"), std::string::npos);
  EXPECT_NE(svg.find(">distance downstream (m)</text>"), std::string::npos);

  ResultMatrix constant{3, 4, std::vector<double>(12, 20.0)};
  // Equal bounds give the scale no width. The single value must still get one colour, and the four
  // equal cells of a row must merge into one run.
  map.low = map.high = 20.0;
  const std::string flat = heatMapSvg(map, constant);
  EXPECT_EQ(countOf(flat, "<path "), 1u);
  EXPECT_EQ(countOf(flat, "v1h-"), 3u);  // one run per row
}

TEST(SvgChart, LineChartHasAPolylineAndLegendPerSeries) {
  LineChart chart{"profile", "distance downstream (m)", "water temperature (°C)",
                  {{"minimum", "#00f", {1, 2, 3}, {10, 11, 12}}, {"maximum", "#f00", {1, 2, 3}, {20, 21, 22}}}};
  const std::string svg = lineChartSvg(chart);
  EXPECT_EQ(countOf(svg, "<polyline "), 2u);
  EXPECT_NE(svg.find(">minimum</text>"), std::string::npos);
  EXPECT_NE(svg.find(">maximum</text>"), std::string::npos);
  // Each character is escaped once: the ampersand that "&lt;" brings in is not escaped again.
  EXPECT_EQ(escapeMarkup("a<b & \"c\">"), "a&lt;b &amp; &quot;c&quot;&gt;");
}

}  // namespace
}  // namespace calvora
