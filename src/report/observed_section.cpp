/*
 * Turns a finished Comparison into two pieces of HTML. The fit figures come ready in
 * FitStatistics, and the text, tables and charts are built around them. observedSection writes the
 * fit table, a chart for a station with matches, and the list of observations left out;
 * residualSection pools the same matches into a scatter chart and an error chart. Both turn the
 * column of a match into a time through the RunClock of the compared file. The Comparison is read
 * and not changed, but the LoadedResult its file points to must still be alive.
 */
#include "report/page_sections.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/number_format.h"
#include "report/page_parts.h"

namespace calvora {

namespace {

// Builds the seven cells from n to the moment of the largest error, for a station's row and for
// the row of all stations alike. The caller passes when as plain text, since it is escaped here.
std::string fitCells(const FitStatistics& fit, const std::string& when) {
  // NaN, the mark of a figure without a value, becomes a dash. Observations without spread can
  // thus show a bias and still have no Nash–Sutcliffe figure.
  auto cell = [](double value) {
    return "<td class=\"n\">" + (std::isfinite(value) ? numberText(value) : std::string("–")) + "</td>";
  };
  std::string html = "<td class=\"n\">" + std::to_string(fit.count) + "</td>" + cell(fit.bias) +
                     cell(fit.meanAbsoluteError) + cell(fit.rootMeanSquareError) + cell(fit.nashSutcliffe);
  // Without pairs there is no largest error to name, yet two cells are still written so that the
  // row keeps its nine columns.
  if (fit.count == 0) return html + "<td class=\"n\">–</td><td></td>";
  return html + "<td class=\"n\">" + signedText(fit.largestError) + "</td><td>" + escapeMarkup(when) + "</td>";
}

}  // namespace

std::string observedSection(const Comparison& comparison) {
  const ComparedFile& file = comparison.file;
  const ResultKind& kind = file.kind;
  const std::string fileName = "2D_" + kind.name + ".csv";
  const std::string span = file.clock.minutesPerColumn == 1 ? "a minute" : "an hour";
  std::string html = "<section id=\"Observed\">\n<h2>Observed temperatures (" +
                     escapeMarkup(comparison.observationFile) + ")</h2>\n";
  html += "<p>" + std::to_string(comparison.allMatches.size()) + " of " + std::to_string(comparison.observationCount) +
          " observations at " + std::to_string(comparison.stations.size()) + " stations compared with " +
          escapeMarkup(fileName) + ": each at the row nearest its distance and at the column of its date and hour "
          "(column 0 at " + file.clock.timeText(0) + ", one column " + span + "). Errors are simulated − observed, "
          "in K.</p>\n";
  if (!comparison.outside.empty()) {
    html += "<p class=\"note\">" + std::to_string(comparison.outside.size()) +
            (comparison.outside.size() == 1 ? " observation lies" : " observations lie") +
            " outside the run, not compared: see the <a href=\"#outside\">list</a>.</p>\n";
  }
  html += "<table class=\"fit\">\n<tr><th>station</th><th>compared row</th><th>n</th><th>bias (K)</th>"
          "<th>mean abs. error (K)</th><th>RMSE (K)</th><th>Nash–Sutcliffe</th><th>largest error (K)</th>"
          "<th>at</th></tr>\n";
  for (const StationFit& station : comparison.stations) {
    // Rows count from 0 in the matrix and from 1 on the page, so row 5 reads "(row 6)". The
    // negative row must be caught first, as rowPlace would turn it into a distance.
    const std::string row = station.row < 0
                                ? "outside the reach"
                                : rowPlace(kind, station.row) + " (row " + std::to_string(station.row + 1) + ")";
    // largestIndex counts in this station's own matches and points at nothing when there are none,
    // hence the test on the count before the lookup.
    const std::string when =
        station.fit.count > 0 ? file.clock.timeText(station.matches[station.fit.largestIndex].column) : "";
    html += "<tr><th>" + escapeMarkup(numberText(station.distance)) + " m</th><td>" + escapeMarkup(row) + "</td>" +
            fitCells(station.fit, when) + "</tr>\n";
  }
  std::string overallWhen;
  if (comparison.overall.count > 0) {
    // This index counts in allMatches, across stations, so the distance is added to the time to
    // tell which station it was.
    const ObservationMatch& largest = comparison.allMatches[comparison.overall.largestIndex];
    overallWhen = file.clock.timeText(largest.column) + ", " + numberText(largest.observation.distance) + " m";
  }
  html += "<tr><th>all stations</th><td></td>" + fitCells(comparison.overall, overallWhen) + "</tr>\n</table>\n";

  const ResultMatrix& matrix = file.result->matrix;
  const std::optional<RunClock> clock = file.clock;
  const Series times = columnNumbers(matrix.columns);
  for (const StationFit& station : comparison.stations) {
    // A station outside the reach has no row to draw, and one whose observations were all left out
    // has no points; both keep their line in the table above.
    if (station.row < 0 || station.matches.empty()) continue;
    LineChart chart;
    chart.title = "Station at " + numberText(station.distance) + " m: simulated (" + rowPlace(kind, station.row) +
                  ") and observed";
    setTimeAxis(chart, kind, clock, matrix.columns);
    chart.yLabel = "water temperature (°C)";
    chart.series.push_back({"simulated", "#2e6fb7", times, matrixRow(matrix, station.row)});
    LineSeries observed{"observed", "#c0392b", {}, {}, true};
    for (const ObservationMatch& match : station.matches) {
      // The simulated series uses column numbers as x values too, so the points fall on the same
      // axis. With a column a minute and column 0 at midnight, an observation at 13:00 that day
      // lies at x = 780.
      observed.x.push_back(static_cast<double>(match.column));
      observed.y.push_back(match.observation.temperature);
    }
    chart.series.push_back(std::move(observed));
    html += lineChartSvg(chart);
  }

  if (!comparison.outside.empty()) {
    html += "<h3 id=\"outside\">Observations outside the run (" + std::to_string(comparison.outside.size()) +
            ")</h3>\n<p>";
    std::vector<std::pair<std::string, int64_t>> reasons;  // in order of first appearance
    for (const OutsideObservation& outside : comparison.outside) {
      auto same = [&](const auto& counted) { return counted.first == outside.reason; };
      // A linear search in a vector keeps the order of appearance, which a sorted map would lose.
      // A reason met for the first time starts at 1, and later ones add to it.
      const auto found = std::find_if(reasons.begin(), reasons.end(), same);
      if (found == reasons.end())
        reasons.emplace_back(outside.reason, 1);
      else
        ++found->second;
    }
    for (std::size_t i = 0; i < reasons.size(); ++i) {
      html += (i > 0 ? "; " : "") + escapeMarkup(reasons[i].first) + ": " + std::to_string(reasons[i].second);
    }
    html += ".</p>\n<table>\n<tr><th>line</th><th>distance</th><th>date</th><th>hour</th><th>temperature</th>"
            "<th>why it is not compared</th></tr>\n";
    for (const OutsideObservation& outside : comparison.outside) {
      const Observation& o = outside.observation;
      html += "<tr><td class=\"n\">" + std::to_string(o.line) + "</td><td class=\"n\">" +
              escapeMarkup(numberText(o.distance)) + " m</td><td>" + std::to_string(o.date) + "</td><td class=\"n\">" +
              std::to_string(o.hour) + "</td><td class=\"n\">" + escapeMarkup(numberText(o.temperature)) +
              " °C</td><td>" + escapeMarkup(outside.reason) + "</td></tr>\n";
    }
    html += "</table>\n";
  }
  return html + "</section>\n";
}


std::string residualSection(const Comparison& comparison) {
  // Pointers into comparison.stations, so the matches are not copied. Stations without matches are
  // dropped before colours are dealt out, so the ramp spans just the stations that are drawn.
  std::vector<const StationFit*> stations;
  for (const StationFit& station : comparison.stations)
    if (station.row >= 0 && !station.matches.empty()) stations.push_back(&station);
  if (stations.empty()) return "";
  const RunClock& clock = comparison.file.clock;
  std::string html = "<section id=\"Residuals\">\n<h2>Simulated against observed</h2>\n";
  html += "<p>Each compared observation as a point: the simulated temperature against the observed one (on the "
          "1:1 line the two agree), and its error (simulated − observed, K) against the hour of the day on the "
          "run's clock (" + escapeMarkup(clock.zoneText()) + "), which shows errors that follow the sun.</p>\n";

  LineChart scatter;
  scatter.title = "Simulated against observed temperature, a colour a station";
  scatter.xLabel = "observed water temperature (°C)";
  scatter.yLabel = "simulated water temperature (°C)";
  scatter.sameScale = true;
  scatter.frameWidth = 300;
  scatter.frameHeight = 300;
  LineChart residual;
  residual.title = "Error (simulated − observed) against the hour of the day";
  residual.xLabel = "hour of the day (" + clock.zoneText() + ")";
  residual.yLabel = "simulated − observed (K)";
  for (int hour = 0; hour <= 24; hour += 3) {
    char label[8];
    std::snprintf(label, sizeof label, "%02d:00", hour);
    residual.xTicks.push_back({static_cast<double>(hour), label, ""});
  }
  // The limits start reversed, at plus and minus infinity, so that the first match sets both.
  double low = std::numeric_limits<double>::infinity();
  double high = -low;
  for (std::size_t i = 0; i < stations.size(); ++i) {
    const std::string colour = rampColour(i, stations.size());
    const std::string name = numberText(stations[i]->distance) + " m";
    LineSeries points{name, colour, {}, {}, true};
    LineSeries errors{name, colour, {}, {}, true};
    for (const ObservationMatch& match : stations[i]->matches) {
      points.x.push_back(match.observation.temperature);
      points.y.push_back(match.simulated);
      low = std::min({low, match.observation.temperature, match.simulated});
      high = std::max({high, match.observation.temperature, match.simulated});
      // The remainder keeps the sign of the dividend, so a negative minute is moved up by a day:
      // -60 becomes 1380 and is drawn at 23.0. Minute 810 is drawn at 13.5.
      int64_t minute = clock.minuteOf(match.column) % 1440;
      if (minute < 0) minute += 1440;
      errors.x.push_back(static_cast<double>(minute) / 60.0);
      errors.y.push_back(match.simulated - match.observation.temperature);
    }
    scatter.series.push_back(std::move(points));
    residual.series.push_back(std::move(errors));
  }
  // Runs from the smallest to the largest of both temperatures taken together: observed 12 to 20
  // and simulated 11 to 22 give a line from (11, 11) to (22, 22).
  scatter.series.push_back({"1:1", "#888888", {low, high}, {low, high}});
  residual.series.push_back({"no error", "#888888", {0.0, 24.0}, {0.0, 0.0}});
  return html + lineChartSvg(scatter) + lineChartSvg(residual) + "</section>\n";
}

}  // namespace calvora
