/*
 * Builds the report page as one string, from top to bottom. renderReport writes the head and the
 * table of files, then adds the comparison with observations if there is one and a section for
 * each result file, with the flux parts placed once ahead of the first part's own section. The
 * section builders share no state: each takes the loaded data as const and returns finished
 * markup. Figures come from summarizeMatrix over the full matrix, drawings from heatMapSvg and
 * lineChartSvg. The methodology in the settings decides how the energy flux is scaled and labelled
 * and whether it is drawn with its parts.
 */
#include "report/report_page.h"

#include <algorithm>
#include <cmath>

#include "base/number_format.h"
#include "report/matrix_summary.h"
#include "report/svg_chart.h"

namespace calvora {

namespace {

// Goes into the style element of the page, which therefore needs no stylesheet beside it. The
// class n marks number cells: right-aligned, with digits of equal width.
const char* const kStyle = R"(body{font-family:sans-serif;margin:24px;color:#222;max-width:1000px}
h1{font-size:22px}h2{font-size:18px;margin-top:36px;border-bottom:1px solid #ccc;padding-bottom:4px}
table{border-collapse:collapse;margin:8px 0 16px}td,th{border:1px solid #ccc;padding:3px 8px;text-align:left}
th{background:#f2f2f2}td.n{text-align:right;font-variant-numeric:tabular-nums}svg{display:block;margin:8px 0}
p.note{color:#555;font-size:13px})";

// Turns a 0-based row into the place it stands for. With an origin of 0 and a step of 50, row 3 is
// shown as 150 between the prefix and suffix of the kind.
std::string rowPlace(const ResultKind& kind, int32_t row) {
  return kind.placePrefix + numberText(kind.rowOrigin + row * kind.rowStep) + kind.placeSuffix;
}

// One line of the table of figures for a minimum or maximum. The time is the 0-based column, while
// the last cell counts row and value from 1 for finding them in the file: column 0 is "value 1".
std::string figureRow(const std::string& what, const ResultKind& kind, const ValueAt& at) {
  std::string html = "<tr><th>" + escapeMarkup(what) + "</th><td class=\"n\">";
  // A negative row means that there is no such value. The colspan fills the three remaining
  // columns of the table.
  if (at.row < 0) return html + "none</td><td colspan=\"3\"></td></tr>\n";
  html += escapeMarkup(numberText(at.value) + " " + kind.unit) + "</td><td>" +
          escapeMarkup(rowPlace(kind, at.row)) + "</td><td>" +
          escapeMarkup(kind.timeLabel + " " + std::to_string(at.column)) + "</td><td>row " +
          std::to_string(at.row + 1) + ", value " + std::to_string(at.column + 1) + "</td></tr>\n";
  return html;
}

// Crank-Nicolson writes its energy flux multiplied by 60: shown divided, in W/m².
constexpr double kCrankNicolsonFluxFactor = 60.0;

// Works on its own copy of the kind, because the unit and quantity may change below while the
// loaded result stays as it is.
std::string resultSection(const LoadedResult& result, const ReportSettings& settings) {
  ResultKind kind = kindAsShown(*result.kind, settings);
  std::string note;
  // Points at the loaded matrix, so a large matrix is copied only when its values must be divided.
  // The copy is declared out here because shown still points at it after the branch.
  const ResultMatrix* shown = &result.matrix;
  ResultMatrix divided;
  if (kind.name == "EnergyFlux") {
    if (settings.methodology == 1) {
      divided = result.matrix;
      // A written value of 6000 is shown as 100 W/m². Rows and columns stay the same, so the place
      // in the file still leads to the written number.
      for (double& value : divided.values) value /= kCrankNicolsonFluxFactor;
      shown = &divided;
      note = "Crank-Nicolson writes this flux multiplied by 60: it is shown divided by 60, in W/m²; "
             "the place in the file leads to the written value.";
    } else if (settings.methodology != 3 && settings.methodology != 4) {
      // Methodologies 3 and 4 need no change. With any other value the scale is unknown, so the
      // numbers stay as written and both labels say what they may stand for.
      kind.quantity = "total energy flux as written (W/m², × 60 after Crank-Nicolson)";
      kind.unit = "(W/m², × 60 after Crank-Nicolson)";
      note = "This file holds W/m² when Runge-Kutta or the physical scheme wrote it and 60 × W/m² when "
             "Crank-Nicolson did: give calvora-report the run's configuration (--config) to have it shown in W/m².";
    }
  }
  const ResultMatrix& matrix = *shown;
  // Summarizes the matrix as shown, after any division, so that the figures, the colour range and
  // the lines all use the same unit.
  const MatrixSummary summary = summarizeMatrix(matrix);
  const std::string fileName = "2D_" + kind.name + ".csv";

  std::string html = "<section id=\"" + kind.name + "\">\n<h2>" + escapeMarkup(kind.title) + " (" +
                     escapeMarkup(fileName) + ")</h2>\n";
  // The last row lies at the origin plus rows − 1 steps: 11 rows from 0 in steps of 100 end at
  // 1000. Columns count from 0 in the same way.
  html += "<p>" + std::to_string(matrix.rows) + " rows (" + escapeMarkup(kind.rowLabel) + " " +
          numberText(kind.rowOrigin) + " to " + numberText(kind.rowOrigin + (matrix.rows - 1) * kind.rowStep) + ") × " +
          std::to_string(matrix.columns) + " columns (" + escapeMarkup(kind.timeLabel) + " 0 to " +
          std::to_string(matrix.columns - 1) + ").</p>\n";
  html += "<table class=\"figures\">\n<tr><th></th><th>value</th><th>where</th><th>when</th>"
          "<th>place in the file</th></tr>\n";
  html += figureRow("minimum", kind, summary.minimum);
  html += figureRow("maximum", kind, summary.maximum);
  html += "<tr><th>mean</th><td class=\"n\">" + escapeMarkup(numberText(summary.mean) + " " + kind.unit) +
          "</td><td colspan=\"3\">over all " + std::to_string(summary.finiteCount) + " values</td></tr>\n";
  html += "</table>\n";
  if (!note.empty()) html += "<p class=\"note\">" + escapeMarkup(note) + "</p>\n";
  if (summary.nonFiniteCount > 0) {
    html += "<p class=\"note\">" + std::to_string(summary.nonFiniteCount) +
            " values are not finite (inf or nan): they are left out of the figures and drawn grey.</p>\n";
  }

  HeatMap map;
  map.title = kind.title + " over distance and time";
  map.timeLabel = kind.timeLabel;
  map.distanceLabel = kind.rowLabel;
  map.valueLabel = kind.quantity;
  map.rowOrigin = kind.rowOrigin;
  map.rowStep = kind.rowStep;
  // The colour range ends at the same minimum and maximum that the table above quotes.
  map.low = summary.minimum.value;
  map.high = summary.maximum.value;
  html += heatMapSvg(map, matrix);

  LineChart profile;
  profile.title = kind.title + ": minimum, mean and maximum over the run at each row";
  profile.xLabel = kind.rowLabel;
  profile.yLabel = kind.quantity;
  profile.xMinimumStep = kind.rowStep;
  // One x value per row, paired by index with the per-row maximum, mean and minimum of the
  // summary.
  Series distances(static_cast<std::size_t>(matrix.rows));
  for (int32_t row = 0; row < matrix.rows; ++row) distances[row] = kind.rowOrigin + row * kind.rowStep;
  profile.series.push_back({"maximum", "#c0392b", distances, summary.rowMaximum});
  profile.series.push_back({"mean", "#333333", distances, summary.rowMean});
  profile.series.push_back({"minimum", "#2e6fb7", distances, summary.rowMinimum});
  html += lineChartSvg(profile);

  LineChart series;
  series.title = kind.title + " at the upstream, middle and downstream rows";
  series.xLabel = kind.timeLabel;
  series.yLabel = kind.quantity;
  series.xMinimumStep = 1.0;
  Series times(static_cast<std::size_t>(matrix.columns));
  for (int32_t column = 0; column < matrix.columns; ++column) times[column] = column;
  // The matrix needs at least one row, or the last place would be −1; parseResultMatrix refuses a
  // text without values.
  const int32_t places[] = {0, matrix.rows / 2, matrix.rows - 1};
  const char* names[] = {"upstream", "middle", "downstream"};
  const char* colours[] = {"#2e6fb7", "#27ae60", "#c0392b"};
  for (int i = 0; i < 3; ++i) {
    // The places never decrease, so comparing with the one before finds every repeat. One row
    // gives 0, 0, 0 and a single line; two rows give 0, 1, 1 and the lines "upstream" and
    // "middle".
    if (i > 0 && places[i] == places[i - 1]) continue;
    // Start of the row in the row-major array. The cast comes before the multiplication because
    // the index can exceed 32 bits: row 50000 of 50000 columns starts at 2.5 billion.
    const double* row = matrix.values.data() + static_cast<std::size_t>(places[i]) * matrix.columns;
    series.series.push_back({std::string(names[i]) + ", " + rowPlace(kind, places[i]), colours[i],
                             times, Series(row, row + matrix.columns)});
  }
  html += lineChartSvg(series);
  html += "</section>\n";
  return html;
}

// The five flux parts of the physical scheme (and its net flux) over the run at the
// upstream, middle and downstream nodes: one chart per node.
std::string fluxPartsSection(const std::vector<LoadedResult>& results, const ReportSettings& settings) {
  // Matched by index with fluxPartNames(), so a part keeps its colour when other parts are absent.
  // A name added there needs a colour here.
  static const char* const colours[] = {"#e0a100", "#8e44ad", "#2e6fb7", "#27ae60", "#8b5a2b"};
  // Holds pointers into results, so no matrix is copied; they are used only during this call.
  std::vector<std::pair<const LoadedResult*, const char*>> parts;
  std::string skipped;
  const ResultMatrix* shape = nullptr;
  // The names form the outer loop, so the lines follow the order of fluxPartNames() and not the
  // order in which the files were loaded.
  for (std::size_t i = 0; i < fluxPartNames().size(); ++i) {
    for (const LoadedResult& result : results) {
      if (result.kind->name != fluxPartNames()[i]) continue;
      // The first part found sets the shape for all. The charts use one vector of times and one
      // set of rows, so a part of another shape cannot be drawn with them and is named in a note
      // instead.
      if (shape == nullptr) shape = &result.matrix;
      if (result.matrix.rows == shape->rows && result.matrix.columns == shape->columns)
        parts.emplace_back(&result, colours[i]);
      else
        skipped += " 2D_" + result.kind->name + ".csv";
    }
  }
  // The first part found always matches its own shape, so an empty list means that no part was
  // found. Past this line shape is not null and parts.front() exists.
  if (parts.empty()) return "";
  const LoadedResult* net = nullptr;
  for (const LoadedResult& result : results) {
    // The text below calls this flux the sum of the parts, so it is taken only when the physical
    // scheme (methodology 4) ran, and only with the same rows and columns.
    if (result.kind->name == "EnergyFlux" && settings.methodology == 4 && result.matrix.rows == shape->rows &&
        result.matrix.columns == shape->columns)
      net = &result;
  }
  // The first part lends its row places and time label to all the charts.
  const ResultKind& kind = *parts.front().first->kind;
  std::string html = "<section id=\"FluxParts\">\n<h2>Heat flux parts at three nodes</h2>\n";
  html += "<p>The parts of the net heat flux into the water (W/m² of water surface, positive into the water) over "
          "the run";
  html += net != nullptr ? ", with their sum as written in 2D_EnergyFlux.csv.</p>\n" : ".</p>\n";
  if (!skipped.empty()) {
    html += "<p class=\"note\">Left out of these charts, because their rows and columns differ from the other "
            "parts:" + escapeMarkup(skipped) + ".</p>\n";
  }
  Series times(static_cast<std::size_t>(shape->columns));
  for (int32_t column = 0; column < shape->columns; ++column) times[column] = column;
  const int32_t places[] = {0, shape->rows / 2, shape->rows - 1};
  const char* names[] = {"upstream", "middle", "downstream"};
  // Copies one row out of the row-major array as the y values of a line.
  auto rowOf = [&](const ResultMatrix& matrix, int32_t row) {
    const double* values = matrix.values.data() + static_cast<std::size_t>(row) * matrix.columns;
    return Series(values, values + matrix.columns);
  };
  for (int i = 0; i < 3; ++i) {
    // Skips a node that repeats the one before, so a matrix of one row gives one chart.
    if (i > 0 && places[i] == places[i - 1]) continue;
    LineChart chart;
    chart.title = std::string("Heat flux parts at the ") + names[i] + " node, " + rowPlace(kind, places[i]);
    chart.xLabel = kind.timeLabel;
    chart.yLabel = "heat flux into the water (W/m²)";
    chart.xMinimumStep = 1.0;
    for (const auto& [part, colour] : parts)
      chart.series.push_back({part->kind->title, colour, times, rowOf(part->matrix, places[i])});
    if (net != nullptr)
      chart.series.push_back({"net flux (2D_EnergyFlux.csv)", "#222222", times, rowOf(net->matrix, places[i])});
    html += lineChartSvg(chart);
  }
  return html + "</section>\n";
}

// Puts a plus before positive errors, where the simulation is warmer than the observation. A
// negative number brings its own minus and zero gets no sign.
std::string signedText(double value) { return (value > 0 ? "+" : "") + numberText(value); }

// Writes the last seven of the nine columns of the fit table; the caller writes the station and
// the compared row. The argument when is the text for the "at" column.
std::string fitCells(const FitStatistics& fit, const std::string& when) {
  // A statistic that is not finite appears as a dash instead of nan or inf.
  auto cell = [](double value) {
    return "<td class=\"n\">" + (std::isfinite(value) ? numberText(value) : std::string("–")) + "</td>";
  };
  std::string html = "<td class=\"n\">" + std::to_string(fit.count) + "</td>" + cell(fit.bias) +
                     cell(fit.meanAbsoluteError) + cell(fit.rootMeanSquareError) + cell(fit.nashSutcliffe);
  // Without a compared observation there is no largest error, so both cells are filled here and
  // largestError is not read.
  if (fit.count == 0) return html + "<td class=\"n\">–</td><td></td>";
  return html + "<td class=\"n\">" + signedText(fit.largestError) + "</td><td>" + escapeMarkup(when) + "</td>";
}

// Writes a summary, the fit table, a chart per compared station and, last, the list of
// observations outside the run. That list carries the id that the link near the top jumps to, and
// both appear under the same condition.
std::string comparisonSection(const Comparison& comparison) {
  const ComparedFile& file = comparison.file;
  const ResultKind& kind = file.kind;
  const std::string fileName = "2D_" + kind.name + ".csv";
  // Only a width of one minute has its own wording; every other width is called an hour.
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
    // A negative row marks a station outside the reach. It keeps its line in the table, but the
    // loop below draws no chart for it.
    const std::string row = station.row < 0
                                ? "outside the reach"
                                : rowPlace(kind, station.row) + " (row " + std::to_string(station.row + 1) + ")";
    // largestIndex of a station counts within that station's matches and is read only when
    // something was compared.
    const std::string when =
        station.fit.count > 0 ? file.clock.timeText(station.matches[station.fit.largestIndex].column) : "";
    html += "<tr><th>" + escapeMarkup(numberText(station.distance)) + " m</th><td>" + escapeMarkup(row) + "</td>" +
            fitCells(station.fit, when) + "</tr>\n";
  }
  std::string overallWhen;
  if (comparison.overall.count > 0) {
    // Here largestIndex counts within allMatches, across the stations, so the distance is added to
    // tell which one it was.
    const ObservationMatch& largest = comparison.allMatches[comparison.overall.largestIndex];
    overallWhen = file.clock.timeText(largest.column) + ", " + numberText(largest.observation.distance) + " m";
  }
  html += "<tr><th>all stations</th><td></td>" + fitCells(comparison.overall, overallWhen) + "</tr>\n</table>\n";

  // Dividing by 60.0 keeps the fraction: with columns of one minute, column 90 lies at 1.5 hours.
  const double hoursPerColumn = file.clock.minutesPerColumn / 60.0;
  const ResultMatrix& matrix = file.result->matrix;
  Series times(static_cast<std::size_t>(matrix.columns));
  for (int32_t column = 0; column < matrix.columns; ++column) times[column] = column * hoursPerColumn;
  for (const StationFit& station : comparison.stations) {
    if (station.row < 0 || station.matches.empty()) continue;
    LineChart chart;
    chart.title = "Station at " + numberText(station.distance) + " m: simulated (" + rowPlace(kind, station.row) +
                  ") and observed";
    chart.xLabel = "hours from the start of the run (" + file.clock.timeText(0) + ")";
    chart.yLabel = "water temperature (°C)";
    const double* values = matrix.values.data() + static_cast<std::size_t>(station.row) * matrix.columns;
    chart.series.push_back({"simulated", "#2e6fb7", times, Series(values, values + matrix.columns)});
    LineSeries observed{"observed", "#c0392b", {}, {}, true};
    for (const ObservationMatch& match : station.matches) {
      // The point stands at the time of its matched column, right above or below the simulated
      // value it was compared with.
      observed.x.push_back(match.column * hoursPerColumn);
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
      // Groups equal reasons for the summary line: the reasons A, B, A become "A: 2; B: 1".
      auto same = [&](const auto& counted) { return counted.first == outside.reason; };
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

}  // namespace

std::string renderReport(const std::string& folder, const std::vector<LoadedResult>& results,
                         const ReportSettings& settings, const Comparison* comparison) {
  std::string html = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>Calvora results: " +
                     escapeMarkup(folder) + "</title>\n<style>" + kStyle + "</style>\n</head>\n<body>\n";
  html += "<h1>Calvora results</h1>\n<p>Output folder: <code>" + escapeMarkup(folder) + "</code></p>\n";
  html += "<table>\n<tr><th>result file</th><th>rows</th><th>columns</th></tr>\n";
  for (const LoadedResult& result : results) {
    // The link leads to the id that resultSection gives its section, so both must be built from
    // the same kind name.
    html += "<tr><td><a href=\"#" + result.kind->name + "\">2D_" + escapeMarkup(result.kind->name) +
            ".csv</a></td><td class=\"n\">" + std::to_string(result.matrix.rows) + "</td><td class=\"n\">" +
            std::to_string(result.matrix.columns) + "</td></tr>\n";
  }
  // The limits are read from the constants themselves, so this text follows when one of them
  // changes.
  html += "</table>\n<p class=\"note\">Figures are computed from every value of a file. The charts are drawn "
          "from at most " +
          std::to_string(kHeatMapRows) + " × " + std::to_string(kHeatMapColumns) +
          " heat-map cells (each the mean of its block of values) and at most " + std::to_string(kLinePoints) +
          " points per line (the minimum and maximum of each stretch, so peaks stay visible).</p>\n";
  if (comparison != nullptr) html += comparisonSection(*comparison);
  bool fluxPartsShown = false;
  for (const LoadedResult& result : results) {
    const auto& parts = fluxPartNames();
    // The first flux part met brings the charts of all the parts, ahead of its own section. The
    // flag keeps the following parts from adding them again.
    if (!fluxPartsShown && std::find(parts.begin(), parts.end(), result.kind->name) != parts.end()) {
      html += fluxPartsSection(results, settings);
      fluxPartsShown = true;
    }
    html += resultSection(result, settings);
  }
  html += "</body>\n</html>\n";
  return html;
}

}  // namespace calvora
