// Hand-written SVG charts of the report: a heat map of a result matrix (time across,
// distance down) with its colour scale, and line charts with labelled axes. Drawing
// is downsampled to a bounded number of cells and points; the data are not changed.
#pragma once

#include <string>
#include <vector>

#include "base/series.h"
#include "report/result_matrix.h"

namespace calvora {

struct Ticks {
  double step = 1.0;
  std::vector<double> values;  // the multiples of step within [low, high]
};

// About target ticks at 1, 2 or 5 times a power of ten covering [low, high], the step
// at least minimumStep (1 for axes of whole rows or columns).
Ticks niceTicks(double low, double high, int target, double minimumStep = 0.0);

// Tick label text: the value rounded to a multiple of step, "0" for zero.
std::string tickText(double value, double step);

// Points of one drawn line: all of them when there are at most maxPoints, otherwise the
// minimum and maximum of each of maxPoints / 2 equal index ranges, so peaks stay visible.
// Non-finite values end a line; each inner vector is one unbroken line of (x, y) pairs.
std::vector<std::vector<std::pair<double, double>>> drawnLines(const Series& x, const Series& y,
                                                               std::size_t maxPoints);

// A tick of an axis whose labels the caller chooses (dates and hours of a run's clock):
// its place in axis units and one or two lines of label.
struct AxisTick {
  double value = 0.0;
  std::string label;
  std::string secondLine;  // drawn below the label; empty for none
};

struct HeatMap {
  std::string title;
  std::string timeLabel;      // axis label across, in column units
  std::string distanceLabel;  // axis label down, in row units
  std::string valueLabel;     // colour scale label with its unit
  double rowOrigin = 0.0;     // axis value of row 0
  double rowStep = 1.0;       // axis distance between two rows
  double low = 0.0;           // colour scale range, from the full data
  double high = 1.0;
  std::vector<AxisTick> timeTicks = {};  // when given, the ticks across (in columns) instead of column numbers
};

// Cells of the drawing: at most this many columns and rows, each the mean of the finite
// values of its block (grey where the block has none).
inline constexpr int kHeatMapColumns = 360;
inline constexpr int kHeatMapRows = 180;

std::string heatMapSvg(const HeatMap& map, const ResultMatrix& matrix);

struct LineSeries {
  std::string name;
  std::string colour;
  Series x;
  Series y;
  bool markers = false;  // points drawn as dots, not joined (observations)
  bool dashed = false;   // a dashed line, to show another drawn under it
};

struct LineChart {
  std::string title;
  std::string xLabel;
  std::string yLabel;
  std::vector<LineSeries> series;
  double xMinimumStep = 0.0;  // 1 when x counts rows or columns
  std::vector<AxisTick> xTicks = {};  // when given, the ticks of the x axis instead of evenly spaced numbers
  bool sameScale = false;        // x and y on one scale (simulated against observed)
  double frameWidth = 620;       // the plotting area in pixels; the legend and axes come around it
  double frameHeight = 250;
};

inline constexpr std::size_t kLinePoints = 1600;

std::string lineChartSvg(const LineChart& chart);

// Text with &, < and > escaped for HTML and SVG.
std::string escapeMarkup(const std::string& text);

}  // namespace calvora
