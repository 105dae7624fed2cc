/*
 * Writes charts as SVG text, appended piece by piece to one string; what is appended later is
 * painted on top. A heat map averages the matrix into a bounded grid of cells, turns each mean
 * into one of a fixed number of colour levels and merges equal neighbours into rectangles. A line
 * chart first thins its series, takes the axis ranges from the thinned points, widens the value
 * axis to whole ticks, and then draws axes before data so that the grid lies underneath. Both
 * share the same tick, axis and text helpers, and no state is kept between calls.
 */
#include "report/svg_chart.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "base/number_format.h"

namespace calvora {

namespace {

// Levels run from 0 to kLevels - 1; the number kLevels itself serves in the heat map as the extra
// level for cells without a value.
constexpr int kLevels = 64;
constexpr const char* kMissingColour = "#b8b8b8";

// Pixel coordinate with one decimal.
void put(std::string& out, double value) {
  // to_chars ignores the locale, so the decimal sign is a dot, as SVG requires, even where the
  // program runs with a decimal comma.
  char buffer[40];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 1);
  out.append(buffer, result.ptr);
}

// Whole numbers for the heat map's cell units. Callers convert to int64_t explicitly because a
// plain int would be ambiguous between the two overloads.
void put(std::string& out, int64_t value) { out += std::to_string(value); }

// A perceptually even ramp from dark blue through green to yellow.
std::string levelColour(int level) {
  static constexpr std::array<std::array<double, 3>, 5> stops = {{
      {68, 1, 84}, {59, 82, 139}, {33, 145, 140}, {94, 201, 98}, {253, 231, 37}}};
  // The colour is taken at the middle of the level, on a scale where the five stops lie at 0 to 4.
  // Level 32 gives 32.5 / 64 * 4 = 2.03, so 3 percent of the way from the third stop to the
  // fourth: 35, 147, 139.
  const double position = (level + 0.5) / kLevels * (stops.size() - 1);
  // Capped at the last but one stop, because the stop after it is read too.
  const std::size_t below = std::min(static_cast<std::size_t>(position), stops.size() - 2);
  const double share = position - static_cast<double>(below);
  // Room for the hash sign, six hex digits and the closing null; the channels stay within 0 to 255
  // because they lie between two stops.
  char text[8];
  int channel[3];
  for (int i = 0; i < 3; ++i) {
    channel[i] = static_cast<int>(std::lround(stops[below][i] + (stops[below + 1][i] - stops[below][i]) * share));
  }
  std::snprintf(text, sizeof text, "#%02x%02x%02x", channel[0], channel[1], channel[2]);
  return text;
}

int levelOf(double value, double low, double high) {
  if (!(high > low)) return kLevels / 2;
  const double share = (value - low) / (high - low);
  if (!(share > 0.0)) return 0;  // also a share that is not a number
  if (share >= 1.0) return kLevels - 1;
  return std::min(static_cast<int>(share * kLevels), kLevels - 1);
}

// The content is escaped here, so callers pass it raw. The anchor and extra go in as they are;
// extra follows a closing quote directly and therefore has to begin with a space.
void text(std::string& out, double x, double y, const std::string& content, const char* anchor,
          const char* extra = "") {
  out += "<text x=\"";
  put(out, x);
  out += "\" y=\"";
  put(out, y);
  out += "\" text-anchor=\"";
  out += anchor;
  out += "\"";
  out += extra;
  out += ">";
  out += escapeMarkup(content);
  out += "</text>\n";
}

void line(std::string& out, double x1, double y1, double x2, double y2, const char* colour,
          const char* width = "1", const char* extra = "") {
  out += "<line x1=\"";
  put(out, x1);
  out += "\" y1=\"";
  put(out, y1);
  out += "\" x2=\"";
  put(out, x2);
  out += "\" y2=\"";
  put(out, y2);
  out += "\" stroke=\"";
  out += colour;
  out += "\" stroke-width=\"";
  out += width;
  out += "\"";
  out += extra;
  out += "/>\n";
}

// The plotting area in pixels. SVG counts y downwards, so the bottom edge is top + height.
struct Frame {
  double left, top, width, height;
};

// Axis along the bottom of the frame for values low..high, with tick marks and label:
// the given ticks that lie within the range, or evenly spaced numbers when none are given.
void bottomAxis(std::string& out, const Frame& frame, double low, double high, const std::string& label,
                double minimumStep, const std::vector<AxisTick>& given = {}) {
  std::vector<AxisTick> ticks;
  if (given.empty()) {
    const Ticks even = niceTicks(low, high, 8, minimumStep);
    for (double tick : even.values) ticks.push_back({tick, tickText(tick, even.step), ""});
  } else {
    // Given ticks may reach beyond the axis; those outside would be drawn past the frame.
    for (const AxisTick& tick : given)
      if (tick.value >= low && tick.value <= high) ticks.push_back(tick);
  }
  bool twoLines = false;
  const double bottom = frame.top + frame.height;
  line(out, frame.left, bottom, frame.left + frame.width, bottom, "#333");
  for (const AxisTick& tick : ticks) {
    // Divides by high - low, so callers must pass a range with some extent.
    const double x = frame.left + (tick.value - low) / (high - low) * frame.width;
    line(out, x, bottom, x, bottom + 5, "#333");
    text(out, x, bottom + 18, tick.label, "middle");
    if (!tick.secondLine.empty()) {
      text(out, x, bottom + 31, tick.secondLine, "middle");
      twoLines = true;
    }
  }
  // The axis label moves 12 pixels down when a drawn tick has a second line, which would otherwise
  // run into it.
  text(out, frame.left + frame.width / 2, bottom + (twoLines ? 50 : 38), label, "middle");
}

// Axis along the left of the frame; downward puts low at the top.
void leftAxis(std::string& out, const Frame& frame, double low, double high, const std::string& label,
              bool downward, bool grid, double minimumStep) {
  const Ticks ticks = niceTicks(low, high, 6, minimumStep);
  line(out, frame.left, frame.top, frame.left, frame.top + frame.height, "#333");
  for (double tick : ticks.values) {
    const double share = (tick - low) / (high - low);
    // For a downward axis a share of 0 is the top edge, as for distance in the heat map; otherwise
    // the share is turned over, because a larger y lies lower on the page.
    const double y = downward ? frame.top + share * frame.height : frame.top + (1 - share) * frame.height;
    if (grid) line(out, frame.left, y, frame.left + frame.width, y, "#e4e4e4");
    line(out, frame.left - 5, y, frame.left, y, "#333");
    text(out, frame.left - 8, y + 4, tickText(tick, ticks.step), "end");
  }
  const double middle = frame.top + frame.height / 2;
  // The label is turned about its own anchor point, so the rotation centre has to be the same two
  // coordinates that the text call below receives.
  std::string rotate = " transform=\"rotate(-90 ";
  put(rotate, frame.left - 52);
  rotate += " ";
  put(rotate, middle);
  rotate += ")\"";
  text(out, frame.left - 52, middle, label, "middle", rotate.c_str());
}

// Leaves the svg element open; the caller has to append the closing tag. The title is written
// twice, once as the element's title and once as visible text.
void openSvg(std::string& out, int width, int height, const std::string& title) {
  out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) + "\" height=\"" +
         std::to_string(height) + "\" viewBox=\"0 0 " + std::to_string(width) + " " + std::to_string(height) +
         "\" font-family=\"sans-serif\" font-size=\"12\" role=\"img\">\n<title>" + escapeMarkup(title) +
         "</title>\n";
  text(out, width / 2.0, 18, title, "middle", " font-size=\"14\" font-weight=\"bold\"");
}

}  // namespace

Ticks niceTicks(double low, double high, int target, double minimumStep) {
  Ticks ticks;
  // A range that is empty, reversed or not finite yields at most one tick, at low, and leaves the
  // step at 1, so tickText still has a step to divide by.
  if (!std::isfinite(high - low) || !(high > low) || target < 1) {
    if (std::isfinite(low)) ticks.values.push_back(low);
    return ticks;
  }
  const double raw = (high - low) / target;
  const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
  const double normal = raw / magnitude;
  // Rounds the raw step to 1, 2, 5 or 10 times its power of ten. From 12.3 to 21.7 with target 6
  // the raw step is 1.57, which becomes 2, and the ticks are 14, 16, 18 and 20.
  ticks.step = (normal < 1.5 ? 1.0 : normal < 3.0 ? 2.0 : normal < 7.0 ? 5.0 : 10.0) * magnitude;
  ticks.step = std::max(ticks.step, minimumStep);
  // The small tolerance keeps a tick that falls on an end of the range: 0.3 / 0.1 comes out just
  // below 3 in floating point and would lose its last tick.
  const double first = std::ceil(low / ticks.step - 1e-9);
  const double last = std::floor(high / ticks.step + 1e-9);
  // Each tick is a multiple of the step, not a running sum, so rounding errors do not add up. The
  // limit of 1000 also ends the loop when k is so large that adding 1 no longer changes it.
  for (double k = first; k <= last && ticks.values.size() < 1000; k += 1.0) ticks.values.push_back(k * ticks.step);
  return ticks;
}

// The step must be above zero. Values next to zero, negative zero included, are written as a plain
// 0.
std::string tickText(double value, double step) {
  const double rounded = std::round(value / step) * step;
  return std::abs(rounded) < step * 1e-6 ? std::string("0") : numberText(rounded);
}

std::vector<std::vector<std::pair<double, double>>> drawnLines(const Series& x, const Series& y,
                                                               std::size_t maxPoints) {
  // Starts with one empty line that add fills. breakLine opens another only if the current one has
  // points, so 1, NaN, NaN, 2 gives two lines and no empty one between; an empty last line is
  // dropped at the end.
  std::vector<std::vector<std::pair<double, double>>> lines(1);
  const std::size_t count = std::min(x.size(), y.size());
  auto breakLine = [&] {
    if (!lines.back().empty()) lines.emplace_back();
  };
  auto add = [&](std::size_t i) {
    if (std::isfinite(x[i]) && std::isfinite(y[i]))
      lines.back().emplace_back(x[i], y[i]);
    else
      breakLine();
  };
  if (count <= maxPoints || maxPoints < 2) {
    for (std::size_t i = 0; i < count; ++i) add(i);
  } else {
    const std::size_t buckets = maxPoints / 2;
    for (std::size_t b = 0; b < buckets; ++b) {
      // Integer bounds leave no gap or overlap: 10 points in 3 buckets give 0 to 3, 3 to 6 and 6
      // to 10. No bucket is empty, as there are more points than buckets.
      const std::size_t begin = b * count / buckets;
      const std::size_t end = (b + 1) * count / buckets;
      // count is no valid index and stands for nothing found yet.
      std::size_t lowest = count;
      std::size_t highest = count;
      for (std::size_t i = begin; i < end; ++i) {
        // Values that are not finite are passed over inside a bucket, so a gap breaks the thinned
        // line only if it fills a whole bucket.
        if (!std::isfinite(y[i]) || !std::isfinite(x[i])) continue;
        if (lowest == count || y[i] < y[lowest]) lowest = i;
        if (highest == count || y[i] > y[highest]) highest = i;
      }
      if (lowest == count) {
        breakLine();
        continue;
      }
      // The two extremes are added in index order, so that the line does not run backwards. A
      // bucket of equal values adds a single point.
      add(std::min(lowest, highest));
      if (lowest != highest) add(std::max(lowest, highest));
    }
  }
  if (lines.back().empty()) lines.pop_back();
  return lines;
}

std::string heatMapSvg(const HeatMap& map, const ResultMatrix& matrix) {
  const int width = 900;
  const int height = 470;
  const Frame frame{80, 34, 680, 360};
  std::string out;
  openSvg(out, width, height, map.title);

  // A matrix smaller than the limits gets one cell per value, a larger one is averaged down.
  const int cellColumns = std::max(1, std::min<int>(matrix.columns, kHeatMapColumns));
  const int cellRows = std::max(1, std::min<int>(matrix.rows, kHeatMapRows));
  std::vector<double> sums(static_cast<std::size_t>(cellColumns) * cellRows, 0.0);
  std::vector<int32_t> counts(sums.size(), 0);
  std::vector<int> columnCell(static_cast<std::size_t>(matrix.columns));
  for (int32_t column = 0; column < matrix.columns; ++column)
    columnCell[column] = static_cast<int>(static_cast<int64_t>(column) * cellColumns / matrix.columns);
  for (int32_t row = 0; row < matrix.rows; ++row) {
    const std::size_t cellRow = static_cast<std::size_t>(static_cast<int64_t>(row) * cellRows / matrix.rows);
    const double* values = matrix.values.data() + static_cast<std::size_t>(row) * matrix.columns;
    // Sums and counts are kept apart so that a cell's mean covers its finite values alone. With
    // 1440 columns and 360 cells, columns 4 to 7 all add to cell 1.
    double* rowSums = sums.data() + cellRow * cellColumns;
    int32_t* rowCounts = counts.data() + cellRow * cellColumns;
    for (int32_t column = 0; column < matrix.columns; ++column) {
      if (!std::isfinite(values[column])) continue;
      rowSums[columnCell[column]] += values[column];
      ++rowCounts[columnCell[column]];
    }
  }

  // One path per colour level; runs of equal level along a row are one rectangle.
  std::vector<std::string> paths(kLevels + 1);
  for (int cellRow = 0; cellRow < cellRows; ++cellRow) {
    int runStart = 0;
    int runLevel = -1;
    // Adds the rectangle from runStart up to end, in cell units: M3 7h5v1h-5z covers cells 3 to 7
    // of row 7. Before the first cell runLevel is -1 and nothing is written.
    auto closeRun = [&](int end) {
      if (runLevel < 0) return;
      std::string& d = paths[runLevel];
      d += 'M';
      put(d, int64_t{runStart});
      d += ' ';
      put(d, int64_t{cellRow});
      d += 'h';
      put(d, int64_t{end - runStart});
      d += "v1h-";
      put(d, int64_t{end - runStart});
      d += 'z';
    };
    for (int cellColumn = 0; cellColumn < cellColumns; ++cellColumn) {
      const std::size_t cell = static_cast<std::size_t>(cellRow) * cellColumns + cellColumn;
      const int level = counts[cell] == 0 ? kLevels : levelOf(sums[cell] / counts[cell], map.low, map.high);
      if (level != runLevel) {
        closeRun(cellColumn);
        runStart = cellColumn;
        runLevel = level;
      }
    }
    // The last run of a row meets no change of level and has to be closed here.
    closeRun(cellColumns);
  }
  // The paths count in cells; this group moves them to the frame and stretches them to pixels.
  // With 360 columns a cell is 680 / 360 = 1.88889 pixels wide, so the scale needs more digits
  // than put writes.
  out += "<g transform=\"translate(";
  put(out, frame.left);
  out += " ";
  put(out, frame.top);
  out += ") scale(";
  char scale[64];
  std::snprintf(scale, sizeof scale, "%.6g %.6g", frame.width / cellColumns, frame.height / cellRows);
  out += scale;
  out += ")\" shape-rendering=\"crispEdges\">\n";
  for (int level = 0; level <= kLevels; ++level) {
    if (paths[level].empty()) continue;
    out += "<path fill=\"";
    out += level == kLevels ? std::string(kMissingColour) : levelColour(level);
    out += "\" d=\"";
    out += paths[level];
    out += "\"/>\n";
  }
  out += "</g>\n";

  // Cell i of an axis spans [i - 0.5, i + 0.5], so a tick marks the middle of its row or column.
  bottomAxis(out, frame, -0.5, matrix.columns - 0.5, map.timeLabel, 1.0, map.timeTicks);
  // With an origin of 0, a step of 50 and 41 rows the axis runs from -25 to 2025. The row step as
  // minimum keeps ticks from being finer than the rows.
  leftAxis(out, frame, map.rowOrigin - 0.5 * map.rowStep, map.rowOrigin + (matrix.rows - 0.5) * map.rowStep,
           map.distanceLabel, true, false, map.rowStep);

  // Colour scale: the levels stacked from low (bottom) to high (top), with ticks.
  const Frame bar{frame.left + frame.width + 30, frame.top, 22, frame.height};
  out += "<g shape-rendering=\"crispEdges\">\n";
  for (int level = 0; level < kLevels; ++level) {
    out += "<rect x=\"";
    put(out, bar.left);
    out += "\" y=\"";
    put(out, bar.top + bar.height * (kLevels - 1 - level) / kLevels);
    out += "\" width=\"";
    put(out, bar.width);
    out += "\" height=\"";
    // Half a pixel of overlap hides the seams that rounding to one decimal could leave between
    // neighbouring levels.
    put(out, bar.height / kLevels + 0.5);
    out += "\" fill=\"" + levelColour(level) + "\"/>\n";
  }
  out += "</g>\n";
  if (map.high > map.low) {
    const Ticks ticks = niceTicks(map.low, map.high, 6);
    for (double tick : ticks.values) {
      const double y = bar.top + (1 - (tick - map.low) / (map.high - map.low)) * bar.height;
      line(out, bar.left + bar.width, y, bar.left + bar.width + 5, y, "#333");
      text(out, bar.left + bar.width + 8, y + 4, tickText(tick, ticks.step), "start");
    }
  } else {
    // A scale without extent has no ticks; its single value stands at the middle of the bar, where
    // levelOf puts such values too.
    text(out, bar.left + bar.width + 8, bar.top + bar.height / 2 + 4, numberText(map.low), "start");
  }
  text(out, bar.left + bar.width / 2, frame.top + frame.height + 38, map.valueLabel, "middle");
  out += "</svg>\n";
  return out;
}

std::string lineChartSvg(const LineChart& chart) {
  const Frame frame{80, 34, chart.frameWidth, chart.frameHeight};
  // The extra 340 pixels are 80 for the left axis and 260 for the legend; of the 90 in height, 34
  // lie above the frame and 56 below.
  const int width = static_cast<int>(frame.width) + 340;
  const int height = static_cast<int>(frame.height) + 90;
  std::string out;
  openSvg(out, width, height, chart.title);

  // One entry per series, even an empty one, because the drawing loop below uses the same index
  // for both. Thinning keeps each bucket's extremes, so the value range found here still reaches
  // the peaks.
  std::vector<std::vector<std::vector<std::pair<double, double>>>> drawn;
  double xLow = std::numeric_limits<double>::infinity();
  double xHigh = -xLow;
  double yLow = xLow;
  double yHigh = -xLow;
  for (const LineSeries& series : chart.series) {
    drawn.push_back(drawnLines(series.x, series.y, kLinePoints));
    for (const auto& part : drawn.back()) {
      for (const auto& [x, y] : part) {
        xLow = std::min(xLow, x), xHigh = std::max(xHigh, x);
        yLow = std::min(yLow, y), yHigh = std::max(yHigh, y);
      }
    }
  }
  if (!std::isfinite(xLow)) xLow = 0, xHigh = 1, yLow = 0, yHigh = 1;
  if (chart.sameScale) {
    xLow = yLow = std::min(xLow, yLow);
    xHigh = yHigh = std::max(xHigh, yHigh);
  }
  if (!(xHigh > xLow)) xHigh = xLow + 1;
  if (!(yHigh > yLow)) {
    // A flat line gets 1 percent of its value on either side, 20 becoming 19.8 to 20.2, and a line
    // at zero gets 1, so that later divisions have a range.
    const double pad = std::abs(yLow) > 0 ? std::abs(yLow) * 0.01 : 1.0;
    yLow -= pad, yHigh += pad;
  }
  const Ticks yTicks = niceTicks(yLow, yHigh, 6);
  // Widens the range outwards to whole steps, 12.3 to 21.7 becoming 12 to 22. The tolerance keeps
  // a bound that already is a multiple from moving one step further.
  yLow = std::floor(yLow / yTicks.step + 1e-9) * yTicks.step;
  yHigh = std::ceil(yHigh / yTicks.step - 1e-9) * yTicks.step;

  // Repeated because the rounding above changed the y range alone.
  if (chart.sameScale) xLow = yLow, xHigh = yHigh;
  leftAxis(out, frame, yLow, yHigh, chart.yLabel, false, true, 0.0);
  bottomAxis(out, frame, xLow, xHigh, chart.xLabel, chart.xMinimumStep, chart.xTicks);

  for (std::size_t s = 0; s < chart.series.size(); ++s) {
    const double legendY = frame.top + 14 + 20.0 * static_cast<double>(s);
    if (chart.series[s].markers) {
      // One path of dots: each a circle of radius 3.5 drawn as two half arcs.
      auto dot = [](std::string& d, double x, double y) {
        // Begins at the circle's left edge and goes 7 pixels across and back. A single arc cannot
        // close a circle, since SVG omits an arc whose ends coincide.
        d += 'M';
        put(d, x - 3.5);
        d += ' ';
        put(d, y);
        d += "a3.5 3.5 0 1 0 7 0a3.5 3.5 0 1 0 -7 0";
      };
      std::string d;
      for (const auto& part : drawn[s]) {
        for (const auto& [x, y] : part) {
          dot(d, frame.left + (x - xLow) / (xHigh - xLow) * frame.width,
              frame.top + (1 - (y - yLow) / (yHigh - yLow)) * frame.height);
        }
      }
      out += "<path fill=\"" + chart.series[s].colour + "\" stroke=\"#ffffff\" stroke-width=\"0.8\" d=\"" + d +
             "\"/>\n";
      std::string legend;
      dot(legend, frame.left + frame.width + 29, legendY - 4);
      out += "<path fill=\"" + chart.series[s].colour + "\" d=\"" + legend + "\"/>\n";
      text(out, frame.left + frame.width + 46, legendY, chart.series[s].name, "start");
      continue;
    }
    for (const auto& part : drawn[s]) {
      // The dashed part closes the stroke attribute itself and leaves its own value open for the
      // quote that follows.
      out += "<polyline fill=\"none\" stroke-width=\"1.5\" stroke=\"" + chart.series[s].colour +
             (chart.series[s].dashed ? "\" stroke-dasharray=\"6 4" : "") + "\" points=\"";
      for (const auto& [x, y] : part) {
        put(out, frame.left + (x - xLow) / (xHigh - xLow) * frame.width);
        out += ',';
        put(out, frame.top + (1 - (y - yLow) / (yHigh - yLow)) * frame.height);
        out += ' ';
      }
      // A polyline with one point draws nothing, so a second one is set 1.5 pixels to the right.
      if (part.size() == 1) {  // a lone point still shows
        put(out, frame.left + (part[0].first - xLow) / (xHigh - xLow) * frame.width + 1.5);
        out += ',';
        put(out, frame.top + (1 - (part[0].second - yLow) / (yHigh - yLow)) * frame.height);
      }
      out += "\"/>\n";
    }
    line(out, frame.left + frame.width + 18, legendY - 4, frame.left + frame.width + 40, legendY - 4,
         chart.series[s].colour.c_str(), "3", chart.series[s].dashed ? " stroke-dasharray=\"6 4\"" : "");
    text(out, frame.left + frame.width + 46, legendY, chart.series[s].name, "start");
  }
  out += "</svg>\n";
  return out;
}

// Works in one pass, byte by byte; UTF-8 characters such as the minus sign go through unchanged.
// Double quotes are replaced too, so the result also fits inside a double-quoted attribute. Text
// must pass through once, as a second pass would escape the ampersands of the first.
std::string escapeMarkup(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '&')
      out += "&amp;";
    else if (c == '<')
      out += "&lt;";
    else if (c == '>')
      out += "&gt;";
    else if (c == '"')
      out += "&quot;";
    else
      out += c;
  }
  return out;
}

}  // namespace calvora
