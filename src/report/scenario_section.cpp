// Two scenarios side by side (declared in page_sections.h).
#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "base/number_format.h"
#include "report/daily_figures.h"
#include "report/matrix_summary.h"
#include "report/page_parts.h"
#include "report/page_sections.h"

namespace calvora {

namespace {

// In each chart that draws both runs, A has this blue and B this red, B dashed as well; the
// profile's mean lines use paler tints of the two.
const char* const kColourA = "#2e6fb7";
const char* const kColourB = "#c0392b";

// Three table cells for one extreme: its value, place and moment. A negative row marks a summary
// without such a value; the dash and two empty cells then keep the following columns aligned, and
// no place is looked up for row -1.
std::string figureCells(const ResultKind& kind, const std::optional<RunClock>& clock, const ValueAt& at) {
  if (at.row < 0) return "<td class=\"n\">–</td><td></td><td></td>";
  return "<td class=\"n\">" + escapeMarkup(numberText(at.value)) + "</td><td>" + escapeMarkup(rowPlace(kind, at.row)) +
         "</td><td>" + escapeMarkup(momentText(kind, clock, at.column)) + "</td>";
}

// Subtracts a from b, index by index, over the shorter of the two lengths. A value that is not
// finite in either series leaves a difference that is not finite, which the line charts draw as a
// gap.
Series differenceOf(const Series& a, const Series& b) {
  Series difference(std::min(a.size(), b.size()));
  for (std::size_t i = 0; i < difference.size(); ++i) difference[i] = b[i] - a[i];
  return difference;
}

}  // namespace

// Builds the section as one HTML string, or returns an empty one when there is no pair of files to
// compare. The tables come first, then the charts along the reach, the heat map and the charts
// over time. A null comparison leaves out the fit table and the observed dots.
std::string scenarioSection(const std::string& folderA, const std::vector<LoadedResult>& resultsA,
                            const Scenarios& scenarios, const ReportSettings& settings, const Comparison* comparison) {
  // The pointer into resultsA is kept as it is, because its address later tells whether the
  // observations were compared with this very file.
  const LoadedResult* a = runTemperature(resultsA, settings);
  // B's file is looked up by A's kind instead of by a second call of runTemperature, which could
  // settle on another file. If A has 2D_Temperature.csv and B just the hourly one, b stays null
  // and the section is empty.
  const LoadedResult* b = a == nullptr ? nullptr : [&]() -> const LoadedResult* {
    for (const LoadedResult& result : scenarios.resultsB)
      if (result.kind == a->kind) return &result;
    return nullptr;
  }();
  // Everything below takes row and column counts, distances and days from A and applies them to B,
  // so unequal shapes must end here. The null tests come first because the shape tests dereference
  // both pointers.
  if (a == nullptr || b == nullptr || a->matrix.rows != b->matrix.rows || a->matrix.columns != b->matrix.columns)
    return "";
  const ResultKind kind = kindAsShown(*a->kind, settings);
  const std::optional<RunClock> clock = clockOf(kind, settings);
  const ResultMatrix& matrixA = a->matrix;
  const ResultMatrix& matrixB = b->matrix;
  const ResultMatrix difference = differenceMatrix(matrixA, matrixB);
  const MatrixSummary summaryA = summarizeMatrix(matrixA);
  const MatrixSummary summaryB = summarizeMatrix(matrixB);
  // The extremes of the difference are found in the difference itself; subtracting the two runs'
  // extremes would not give them. If A peaks at 20 and B at 21, one node and time may still differ
  // by 3.
  const MatrixSummary summaryDifference = summarizeMatrix(difference);
  const std::string labelA = scenarios.labelA;
  const std::string labelB = scenarios.labelB;
  const std::string fileName = "2D_" + kind.name + ".csv";

  std::string html = "<section id=\"Scenarios\">\n<h2>Two scenarios: " + escapeMarkup(labelA) + " and " +
                     escapeMarkup(labelB) + "</h2>\n";
  html += "<p>" + escapeMarkup(labelA) + ": <code>" + escapeMarkup(folderA) + "</code>; " + escapeMarkup(labelB) +
          ": <code>" + escapeMarkup(scenarios.folderB) + "</code>. Both runs' " + escapeMarkup(fileName) + " (" +
          std::to_string(matrixA.rows) + " nodes × " + std::to_string(matrixA.columns) +
          " columns, on " + escapeMarkup(labelA) + "'s clock) drawn on the same axes; differences are " +
          escapeMarkup(labelB + " − " + labelA) + " in K.</p>\n";
  html += "<table>\n<tr><th></th><th>maximum (°C)</th><th>where</th><th>when</th><th>minimum (°C)</th><th>where</th>"
          "<th>when</th><th>mean (°C)</th></tr>\n";
  // The list holds pointers to the summaries, so the per-row series inside them are not copied for
  // two table rows.
  for (const auto& [label, summary] : {std::pair{labelA, &summaryA}, std::pair{labelB, &summaryB}}) {
    html += "<tr><th>" + escapeMarkup(label) + "</th>" + figureCells(kind, clock, summary->maximum) +
            figureCells(kind, clock, summary->minimum) + "<td class=\"n\">" + numberText(summary->mean) + "</td></tr>\n";
  }
  html += "<tr><th>" + escapeMarkup(labelB + " − " + labelA) + " (K)</th>" +
          figureCells(kind, clock, summaryDifference.maximum) + figureCells(kind, clock, summaryDifference.minimum) +
          "<td class=\"n\">" + numberText(summaryDifference.mean) + "</td></tr>\n</table>\n";

  // Both runs held against the observations: the same observations, each run's own file.
  if (comparison != nullptr && comparison->file.result == a) {
    // The observations were split into matched and outside ones for A's file. Joining both groups
    // again lets compareObservations decide afresh which of them B's file can match.
    std::vector<Observation> observations;
    for (const ObservationMatch& match : comparison->allMatches) observations.push_back(match.observation);
    for (const OutsideObservation& outside : comparison->outside) observations.push_back(outside.observation);
    // A copy of A's entry with just the result exchanged, so that both fits are made under the
    // same remaining terms.
    ComparedFile fileB = comparison->file;
    fileB.result = b;
    const Comparison comparisonB = compareObservations(observations, fileB);
    // One row's count, bias, RMSE and Nash–Sutcliffe; a figure that is not finite becomes a dash.
    auto cells = [](const FitStatistics& fit) {
      std::string row = "<td class=\"n\">" + std::to_string(fit.count) + "</td>";
      for (double value : {fit.bias, fit.rootMeanSquareError, fit.nashSutcliffe})
        row += "<td class=\"n\">" + (std::isfinite(value) ? numberText(value) : std::string("–")) + "</td>";
      return row;
    };
    html += "<table class=\"fit\">\n<tr><th>fit to " + escapeMarkup(comparison->observationFile) +
            ", all stations</th><th>n</th><th>bias (K)</th><th>RMSE (K)</th><th>Nash–Sutcliffe</th></tr>\n";
    html += "<tr><th>" + escapeMarkup(labelA) + "</th>" + cells(comparison->overall) + "</tr>\n";
    html += "<tr><th>" + escapeMarkup(labelB) + "</th>" + cells(comparisonB.overall) + "</tr>\n</table>\n";
  }

  const Series distances = rowDistances(kind, matrixA.rows);
  LineChart profile;
  // Chart texts are handed over unescaped, since the chart functions escape what they write.
  // Escaping here as well would show the escape codes to the reader. Text put straight into html
  // has to be escaped on the spot.
  profile.title = "Maximum and mean over the run along the reach: " + labelA + " and " + labelB;
  profile.xLabel = kind.rowLabel;
  profile.yLabel = kind.quantity;
  profile.xMinimumStep = kind.rowStep;
  profile.series.push_back({labelA + ", maximum", kColourA, distances, summaryA.rowMaximum});
  // The trailing false, true stand for no markers and dashed. B is added after A and so drawn over
  // it; the gaps between the dashes let A show where the two coincide.
  profile.series.push_back({labelB + ", maximum", kColourB, distances, summaryB.rowMaximum, false, true});
  profile.series.push_back({labelA + ", mean", "#7fa9d9", distances, summaryA.rowMean});
  profile.series.push_back({labelB + ", mean", "#e39a8f", distances, summaryB.rowMean, false, true});
  html += lineChartSvg(profile);

  // The daily maximum and its 7-day average, and their differences, where the clock places the days.
  if (clock) {
    // One list of days serves both runs, so that index d means the same day in daysA and daysB.
    const std::vector<RunDay> days = runDays(*clock, matrixA.columns);
    const std::vector<DayProfile> daysA = dailyProfiles(matrixA, days);
    const std::vector<DayProfile> daysB = dailyProfiles(matrixB, days);
    const SevenDayMaximum weekA = sevenDayAverageOfDailyMaximum(daysA);
    const SevenDayMaximum weekB = sevenDayAverageOfDailyMaximum(daysB);
    if (weekA.windowCount > 0) {
      // Copying the profile keeps its distance axis; the title, value label and series are
      // replaced.
      LineChart week = profile;
      week.title = "7-day average of the daily maximum along the reach: " + labelA + " and " + labelB;
      week.yLabel = "7-day average of the daily maximum (°C)";
      week.series = {{labelA, kColourA, distances, weekA.value}, {labelB, kColourB, distances, weekB.value, false, true}};
      html += lineChartSvg(week);
    }
    std::vector<Series> dailyDifference;
    // Each run's own maximum of the day is taken before subtracting, even if the two fall at
    // different hours. With A at 20.0 by 15:00 and B at 20.5 by 17:00 the difference is 0.5,
    // whatever A was at 17:00.
    for (std::size_t d = 0; d < days.size(); ++d) dailyDifference.push_back(differenceOf(daysA[d].maximum, daysB[d].maximum));
    html += "<p>The difference of the daily maxima: each day, " + escapeMarkup(labelB) + "'s daily maximum at a node "
            "minus " + escapeMarkup(labelA) + "'s.</p>\n";
    html += dayLinesSvg("Difference of the daily maximum, " + labelB + " − " + labelA, "difference (K)", kind, days,
                        dailyDifference, clock->minutesPerColumn);
    if (weekA.windowCount > 0) {
      LineChart week = profile;
      week.title = "Difference of the 7-day average of the daily maximum, " + labelB + " − " + labelA;
      week.yLabel = "difference (K)";
      week.series = {{labelB + " − " + labelA, "#8e44ad", distances, differenceOf(weekA.value, weekB.value)}};
      html += lineChartSvg(week);
    }
  } else {
    html += "<p class=\"note\">The daily maxima and their differences need the run's configuration (--config).</p>\n";
  }

  HeatMap map;
  map.title = "Difference " + labelB + " − " + labelA + " over distance and time";
  setTimeAxis(map, kind, clock, matrixA.columns);
  map.distanceLabel = kind.rowLabel;
  map.valueLabel = "difference " + labelB + " − " + labelA + " (K)";
  map.rowOrigin = kind.rowOrigin;
  map.rowStep = kind.rowStep;
  // A scale even about zero, so that no difference and its sign read the same on every page.
  const double reach = std::max(std::abs(summaryDifference.minimum.value), std::abs(summaryDifference.maximum.value));
  // With extremes of -0.2 and 0.9 the scale runs from -0.9 to 0.9. A negative row means the
  // difference has no value at all, and both bounds are then 0.
  map.low = summaryDifference.minimum.row < 0 ? 0.0 : -reach;
  map.high = summaryDifference.minimum.row < 0 ? 0.0 : reach;
  html += heatMapSvg(map, difference);

  // Both runs over time at the upstream, middle and downstream nodes and at the observation stations.
  std::set<int32_t> rows;
  // The set merges places and stations that share a row into one chart and puts the charts in row
  // order.
  for (const NamedRow& place : threePlaces(matrixA.rows)) rows.insert(place.row);
  const bool observedHere = comparison != nullptr && comparison->file.result == a;
  if (observedHere)
    for (const StationFit& station : comparison->stations)
      if (station.row >= 0) rows.insert(station.row);
  // Column numbers are the x values of both runs and of the observed dots below, which is what
  // lines them up in time.
  const Series times = columnNumbers(matrixA.columns);
  for (int32_t row : rows) {
    LineChart chart;
    chart.title = kind.title + " at " + rowPlace(kind, row) + ": " + labelA + " and " + labelB;
    setTimeAxis(chart, kind, clock, matrixA.columns);
    chart.yLabel = kind.quantity;
    chart.series.push_back({labelA, kColourA, times, matrixRow(matrixA, row)});
    chart.series.push_back({labelB, kColourB, times, matrixRow(matrixB, row), false, true});
    if (observedHere) {
      // Stations on the same row share this one series of dots. It is added only if it has points,
      // so the legend has no entry without dots.
      LineSeries observed{"observed", "#222222", {}, {}, true};
      for (const StationFit& station : comparison->stations) {
        if (station.row != row) continue;
        for (const ObservationMatch& match : station.matches) {
          observed.x.push_back(static_cast<double>(match.column));
          observed.y.push_back(match.observation.temperature);
        }
      }
      if (!observed.x.empty()) chart.series.push_back(std::move(observed));
    }
    html += lineChartSvg(chart);
  }
  return html + "</section>\n";
}

}  // namespace calvora
