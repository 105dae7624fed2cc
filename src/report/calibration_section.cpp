/*
 * Builds the report's HTML for one calibration by appending to a single string: summary lines, the
 * chart of evaluations, the parameter table, the fit of each station, then one chart per station.
 * The observations are grouped by station once, and both the fit table and the charts walk that
 * grouping. The station charts need real calendar dates, so without them the section ends after
 * the tables. Text from the record is escaped before it enters the markup.
 */
#include "report/calibration_section.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "base/number_format.h"
#include "report/fit_statistics.h"
#include "report/run_clock.h"
#include "report/svg_chart.h"

namespace calvora {

namespace {

// NaN and infinity appear as a dash, so failed runs and sensitivities that were not run still fill
// their cell and the columns stay aligned.
std::string cell(double value) {
  return "<td class=\"n\">" + (std::isfinite(value) ? numberText(value) : std::string("–")) + "</td>";
}

std::string evaluationChart(const CalibrationRecord& record) {
  LineChart chart;
  chart.title = "RMSE of every evaluation";
  chart.xLabel = "evaluation";
  chart.yLabel = "RMSE (K)";
  chart.xMinimumStep = 1.0;
  LineSeries each{"an evaluation", "#1f77b4", {}, {}, true, false};
  LineSeries best{"best so far", "#d62728", {}, {}, false, false};
  // Infinity lets the first finite RMSE become the lowest. RMSEs of 1.2, 1.5 and 0.9 draw the best
  // line at 1.2, 1.2 and 0.9; failed runs are left out of both series.
  double lowest = std::numeric_limits<double>::infinity();
  for (const CalibratedEvaluation& e : record.evaluations) {
    if (!std::isfinite(e.rmse)) continue;  // a run that failed
    lowest = std::min(lowest, e.rmse);
    each.x.push_back(static_cast<double>(e.number));
    each.y.push_back(e.rmse);
    best.x.push_back(static_cast<double>(e.number));
    best.y.push_back(lowest);
  }
  chart.series = {each, best};
  return lineChartSvg(chart);
}

// Hours from the first observation's date and hour (every date a calendar day).
double hoursFrom(const ObservedBeforeAfter& first, const ObservedBeforeAfter& o) {
  // The hour difference may be negative and the days make up for it: from 31 January 22 h to 1
  // February 3 h is 1 x 24 + (3 - 22) = 5.
  return static_cast<double>((dayNumber(o.date) - dayNumber(first.date)) * 24 + (o.hour - first.hour));
}

}  // namespace

std::string calibrationSection(const CalibrationRecord& record) {
  std::string html = "<section id=\"Calibration\">\n<h2>Calibration (" + escapeMarkup(record.folder) + ")</h2>\n";
  for (const std::string& line : record.summary) html += "<p>" + escapeMarkup(line) + "</p>\n";
  html += evaluationChart(record);

  html += "<table class=\"fit\">\n<tr><th>parameter</th><th>lower bound</th><th>upper bound</th><th>start</th>"
          "<th>best</th><th>RMSE change at −10 % (K)</th><th>at +10 % (K)</th></tr>\n";
  for (const CalibratedValue& v : record.parameters) {
    html += "<tr><th>" + escapeMarkup(v.name) + "</th>" + cell(v.lower) + cell(v.upper) + cell(v.start) + cell(v.best) +
            cell(v.minusChange) + cell(v.plusChange) + "</tr>\n";
  }
  html += "</table>\n";

  // Keyed by the exact distance, so stations come out in ascending order. A NaN key would break
  // the map's ordering; readCalibrationRecord refuses distances that aren't finite.
  std::map<double, std::vector<ObservedBeforeAfter>> stations;
  // One date that is no calendar day drops the charts of all stations, since they share one time
  // origin.
  bool calendar = true;
  for (const ObservedBeforeAfter& o : record.observations) {
    stations[o.distance].push_back(o);
    calendar = calendar && isCalendarDate(o.date);
  }
  html += "<table class=\"fit\">\n<tr><th>station</th><th>n</th><th>RMSE before (K)</th><th>bias before (K)</th>"
          "<th>RMSE after (K)</th><th>bias after (K)</th></tr>\n";
  for (const auto& [distance, points] : stations) {
    Series observed, before, after;
    for (const ObservedBeforeAfter& o : points) {
      // An observation counts only when both runs have a value for it, so that before and after
      // are judged on the same points and one n serves both.
      if (!std::isfinite(o.start) || !std::isfinite(o.best)) continue;
      observed.push_back(o.observed);
      before.push_back(o.start);
      after.push_back(o.best);
    }
    const FitStatistics a = fitStatistics(before, observed), b = fitStatistics(after, observed);
    html += "<tr><th>" + numberText(distance) + " m</th><td class=\"n\">" + std::to_string(a.count) + "</td>" +
            cell(a.rootMeanSquareError) + cell(a.bias) + cell(b.rootMeanSquareError) + cell(b.bias) + "</tr>\n";
  }
  html += "</table>\n";
  // The test for no observations also guards the dereference below: min_element of an empty range
  // returns its end.
  if (!calendar || record.observations.empty()) return html + "</section>\n";

  // The earliest observation over all stations, not per station: every chart counts hours from the
  // same instant and no x is negative.
  const ObservedBeforeAfter& first = *std::min_element(
      record.observations.begin(), record.observations.end(),
      [](const ObservedBeforeAfter& a, const ObservedBeforeAfter& b) {
        return dayNumber(a.date) * 24 + a.hour < dayNumber(b.date) * 24 + b.hour;
      });
  for (const auto& [distance, points] : stations) {
    LineChart chart;
    chart.title = "Observed and simulated at " + numberText(distance) + " m";
    chart.xLabel = "hours from " + RunClock{first.date, first.hour, 60, 0}.timeText(0);
    chart.yLabel = "water temperature (°C)";
    LineSeries observed{"observed", "#222222", {}, {}, true, false};
    LineSeries before{"start values", "#ff7f0e", {}, {}, false, true};
    LineSeries after{"best values", "#1f77b4", {}, {}, false, false};
    // Unlike the fit table, this passes on every observation, with values that aren't finite left
    // for the chart to handle.
    for (const ObservedBeforeAfter& o : points) {
      const double x = hoursFrom(first, o);
      observed.x.push_back(x);
      observed.y.push_back(o.observed);
      before.x.push_back(x);
      before.y.push_back(o.start);
      after.x.push_back(x);
      after.y.push_back(o.best);
    }
    chart.series = {observed, before, after};
    html += lineChartSvg(chart);
  }
  return html + "</section>\n";
}

}  // namespace calvora
