/*
 * Builds the report as one HTML string, section by section in reading order. renderReport writes
 * the head and the table of files, adds the optional sections whose pointers are given, then
 * passes each loaded result to resultSection, which summarizes the matrix and draws its charts.
 * The first flux part met among the results also brings in fluxPartsSection, which reads several
 * results together. Labels, row distances and clocks come from kindAsShown and clockOf, so the
 * settings decide how values are described. The loaded results are taken as const: where a flux
 * has to be rescaled, a copy is changed.
 */
#include "report/report_page.h"

#include <algorithm>
#include <cmath>

#include "base/number_format.h"
#include "report/matrix_summary.h"
#include "report/calibration_section.h"
#include "report/page_parts.h"
#include "report/page_sections.h"
#include "report/svg_chart.h"

namespace calvora {

namespace {

// The strings below rely on two classes: td.n right-aligns the figures and p.note sets the remarks
// smaller and greyer. Renaming either one means changing the markup that writes it.
const char* const kStyle = R"(body{font-family:sans-serif;margin:24px;color:#222;max-width:1000px}
h1{font-size:22px}h2{font-size:18px;margin-top:36px;border-bottom:1px solid #ccc;padding-bottom:4px}
table{border-collapse:collapse;margin:8px 0 16px}td,th{border:1px solid #ccc;padding:3px 8px;text-align:left}
th{background:#f2f2f2}td.n{text-align:right;font-variant-numeric:tabular-nums}svg{display:block;margin:8px 0}
p.note{color:#555;font-size:13px})";

// Writes one row of the five-column table that resultSection opens. ValueAt counts from 0 and the
// last cell from 1, so row 0, column 4 reads "row 1, value 5".
std::string figureRow(const std::string& what, const ResultKind& kind, const std::optional<RunClock>& clock,
                      const ValueAt& at) {
  std::string html = "<tr><th>" + escapeMarkup(what) + "</th><td class=\"n\">";
  // A negative row marks a figure that no value gave. The empty cell spans the last three columns
  // to keep the table's width, and rowPlace and momentText are not called with a negative index.
  if (at.row < 0) return html + "none</td><td colspan=\"3\"></td></tr>\n";
  html += escapeMarkup(valueWithUnit(at.value, kind.unit)) + "</td><td>" + escapeMarkup(rowPlace(kind, at.row)) +
          "</td><td>" + escapeMarkup(momentText(kind, clock, at.column)) + "</td><td>row " +
          std::to_string(at.row + 1) + ", value " + std::to_string(at.column + 1) + "</td></tr>\n";
  return html;
}

// Depth, velocity and top width that no node changes over the run (a steady flow):
// every row's minimum equals its maximum and every value is finite.
bool isSteadyHydraulics(const ResultKind& kind, const MatrixSummary& summary) {
  // These names must match resultKinds(): a kind renamed there would no longer be recognized here
  // and would get the heat map and time charts instead of the single profile.
  if (kind.name != "Depth" && kind.name != "Velocity" && kind.name != "TopWidth") return false;
  // Without rows the loop below would find nothing that changes and call the result steady, so an
  // empty summary is refused first.
  if (summary.nonFiniteCount > 0 || summary.rowMinimum.empty()) return false;
  // Equality is exact, with no tolerance: a row running from 0.5 to 0.500001 already makes the
  // result unsteady.
  for (std::size_t row = 0; row < summary.rowMinimum.size(); ++row)
    if (!(summary.rowMinimum[row] == summary.rowMaximum[row])) return false;
  return true;
}

// Crank-Nicolson writes its energy flux multiplied by 60: shown divided, in W/m².
constexpr double kCrankNicolsonFluxFactor = 60.0;

// Writes the figures table, then either one profile for a steady result or a heat map, a profile
// of the extremes and mean, and lines at three rows. The kind is a local copy, so the energy flux
// cases can change its quantity and unit before the figures and charts use them.
std::string resultSection(const LoadedResult& result, const ReportSettings& settings) {
  ResultKind kind = kindAsShown(*result.kind, settings);
  std::string note;
  // Points at the loaded matrix unless the flux has to be divided. The divided copy is declared at
  // this level because shown may refer to it until the function returns.
  const ResultMatrix* shown = &result.matrix;
  ResultMatrix divided;
  if (kind.name == "EnergyFlux") {
    if (settings.methodology == 1) {
      divided = result.matrix;
      // A written 30000 becomes 500 W/m². Dividing before summarizeMatrix makes the figures, the
      // heat map and the lines agree; rows and columns stay as they were, so a place still leads
      // to the right value in the file.
      for (double& value : divided.values) value /= kCrankNicolsonFluxFactor;
      shown = &divided;
      note = "Crank-Nicolson writes this flux multiplied by 60: it is shown divided by 60, in W/m²; "
             "the place in the file leads to the written value.";
    } else if (settings.methodology != 3 && settings.methodology != 4) {
      // Codes 3 and 4 need no change. With another code, or 0 for not known, the scale stays open:
      // the values are shown as written and the labels carry both readings.
      kind.quantity = "total energy flux as written (W/m², × 60 after Crank-Nicolson)";
      kind.unit = "(W/m², × 60 after Crank-Nicolson)";
      note = "This file holds W/m² when Runge-Kutta or the physical scheme wrote it and 60 × W/m² when "
             "Crank-Nicolson did: give calvora-report the run's configuration (--config) to have it shown in W/m².";
    }
  }
  const ResultMatrix& matrix = *shown;
  const MatrixSummary summary = summarizeMatrix(matrix);
  const std::string fileName = "2D_" + kind.name + ".csv";
  const std::optional<RunClock> clock = clockOf(kind, settings);

  std::string html = "<section id=\"" + kind.name + "\">\n<h2>" + escapeMarkup(kind.title) + " (" +
                     escapeMarkup(fileName) + ")</h2>\n";
  // The last row lies rows - 1 steps from the origin: 100 rows from 1 at step 1 read "1 to 100",
  // and from 0 at step 5 "0 to 495".
  html += "<p>" + std::to_string(matrix.rows) + " rows (" + escapeMarkup(kind.rowLabel) + " " +
          numberText(kind.rowOrigin) + " to " + numberText(kind.rowOrigin + (matrix.rows - 1) * kind.rowStep) + ") × " +
          std::to_string(matrix.columns) + " columns (";
  if (clock) {
    html += escapeMarkup(clock->timeText(0) + " to " + clock->timeText(matrix.columns - 1) + ", one " +
                         (clock->minutesPerColumn == 1 ? "a minute" : "an hour") + ", " + clock->zoneText()) +
            ").</p>\n";
  } else {
    // Without a clock the columns are only numbered, from 0: 48 columns read "0 to 47".
    html += escapeMarkup(kind.timeLabel) + " 0 to " + std::to_string(matrix.columns - 1) + ").</p>\n";
  }
  html += "<table class=\"figures\">\n<tr><th></th><th>value</th><th>where</th><th>when</th>"
          "<th>place in the file</th></tr>\n";
  html += figureRow("minimum", kind, clock, summary.minimum);
  html += figureRow("maximum", kind, clock, summary.maximum);
  html += "<tr><th>mean</th><td class=\"n\">" + escapeMarkup(valueWithUnit(summary.mean, kind.unit)) +
          "</td><td colspan=\"3\">over all " + std::to_string(summary.finiteCount) + " values</td></tr>\n";
  html += "</table>\n";
  if (!note.empty()) html += "<p class=\"note\">" + escapeMarkup(note) + "</p>\n";
  if (summary.nonFiniteCount > 0) {
    html += "<p class=\"note\">" + std::to_string(summary.nonFiniteCount) +
            " values are not finite (inf or nan): they are left out of the figures and drawn grey.</p>\n";
  }

  // Set up ahead of the steady test because both outcomes draw this profile, with one series when
  // steady and with three otherwise.
  LineChart profile;
  profile.xLabel = kind.rowLabel;
  profile.yLabel = kind.quantity;
  profile.xMinimumStep = kind.rowStep;
  const Series distances = rowDistances(kind, matrix.rows);
  if (isSteadyHydraulics(kind, summary)) {
    html += "<p>Steady: every node keeps its value over the whole run (all " + std::to_string(matrix.columns) +
            " columns are equal), so one profile shows it.</p>\n";
    profile.title = kind.title + " along the reach (steady over the run)";
    profile.frameHeight = 150;
    // With a row's minimum equal to its maximum, its mean is that same value up to rounding, so
    // rowMean can stand for every column.
    profile.series.push_back({kind.title, "#2e6fb7", distances, summary.rowMean});
    // This return closes the section itself; markup added at the end of the function does not
    // reach a steady result.
    return html + lineChartSvg(profile) + "</section>\n";
  }

  HeatMap map;
  map.title = kind.title + " over distance and time";
  setTimeAxis(map, kind, clock, matrix.columns);
  map.distanceLabel = kind.rowLabel;
  map.valueLabel = kind.quantity;
  map.rowOrigin = kind.rowOrigin;
  map.rowStep = kind.rowStep;
  // The colour range takes its ends from the same summary as the table, so both speak of the same
  // extremes, after the division where there is one.
  map.low = summary.minimum.value;
  map.high = summary.maximum.value;
  html += heatMapSvg(map, matrix);

  profile.title = kind.title + ": minimum, mean and maximum over the run at each row";
  profile.series.push_back({"maximum", "#c0392b", distances, summary.rowMaximum});
  profile.series.push_back({"mean", "#333333", distances, summary.rowMean});
  profile.series.push_back({"minimum", "#2e6fb7", distances, summary.rowMinimum});
  html += lineChartSvg(profile);

  LineChart series;
  series.title = kind.title + " at the upstream, middle and downstream rows";
  setTimeAxis(series, kind, clock, matrix.columns);
  series.yLabel = kind.quantity;
  const Series times = columnNumbers(matrix.columns);
  // One colour per place, in the order threePlaces gives them. The index is not checked, so the
  // array must be at least as long as that list.
  const char* colours[] = {"#2e6fb7", "#27ae60", "#c0392b"};
  std::size_t colour = 0;
  for (const NamedRow& place : threePlaces(matrix.rows)) {
    series.series.push_back(
        {place.name + ", " + rowPlace(kind, place.row), colours[colour++], times, matrixRow(matrix, place.row)});
  }
  html += lineChartSvg(series);
  html += "</section>\n";
  return html;
}

// The five flux parts of the physical scheme (and its net flux) over the run at the
// upstream, middle and downstream nodes: one chart per node.
std::string fluxPartsSection(const std::vector<LoadedResult>& results, const ReportSettings& settings) {
  // Indexed like fluxPartNames(), so a part keeps its colour when others are absent: Latent is the
  // third colour even if it is the only file. A name added there needs a colour here.
  static const char* const colours[] = {"#e0a100", "#8e44ad", "#2e6fb7", "#27ae60", "#8b5a2b"};
  std::vector<std::pair<const LoadedResult*, const char*>> parts;
  std::string skipped;
  const ResultMatrix* shape = nullptr;
  // Looping over the names on the outside makes the lines follow fluxPartNames() whatever the
  // order of results. The first part found fixes the shape; parts of another shape are only listed
  // in the note, since all lines of a chart share one row and one set of times.
  for (std::size_t i = 0; i < fluxPartNames().size(); ++i) {
    for (const LoadedResult& result : results) {
      if (result.kind->name != fluxPartNames()[i]) continue;
      if (shape == nullptr) shape = &result.matrix;
      if (result.matrix.rows == shape->rows && result.matrix.columns == shape->columns)
        parts.emplace_back(&result, colours[i]);
      else
        skipped += " 2D_" + result.kind->name + ".csv";
    }
  }
  // The first part found always matches its own shape, so parts is empty exactly when shape is
  // null. Returning here keeps the dereferences of shape and parts.front() below valid.
  if (parts.empty()) return "";
  const LoadedResult* net = nullptr;
  for (const LoadedResult& result : results) {
    // The net line is drawn only for code 4, as other schemes write a 2D_EnergyFlux.csv too, code
    // 1 with a factor of 60. The shape must agree because the rows and times are chosen from the
    // parts.
    if (result.kind->name == "EnergyFlux" && settings.methodology == 4 && result.matrix.rows == shape->rows &&
        result.matrix.columns == shape->columns)
      net = &result;
  }
  const ResultKind& kind = *parts.front().first->kind;
  std::string html = "<section id=\"FluxParts\">\n<h2>Heat flux parts at three nodes</h2>\n";
  html += "<p>The parts of the net heat flux into the water (W/m² of water surface, positive into the water) over "
          "the run";
  html += net != nullptr ? ", with their sum as written in 2D_EnergyFlux.csv.</p>\n" : ".</p>\n";
  if (!skipped.empty()) {
    html += "<p class=\"note\">Left out of these charts, because their rows and columns differ from the other "
            "parts:" + escapeMarkup(skipped) + ".</p>\n";
  }
  // The first part's kind gives the clock for all of them, since resultKinds() builds every flux
  // part with the same column span. With a column every 3 hours, kindAsShown makes that span 180
  // minutes.
  const ResultKind shownKind = kindAsShown(kind, settings);
  const std::optional<RunClock> clock = clockOf(shownKind, settings);
  const Series times = columnNumbers(shape->columns);
  for (const NamedRow& place : threePlaces(shape->rows)) {
    LineChart chart;
    chart.title = "Heat flux parts at the " + place.name + " node, " + rowPlace(kind, place.row);
    setTimeAxis(chart, shownKind, clock, shape->columns);
    chart.yLabel = "heat flux into the water (W/m²)";
    for (const auto& [part, colour] : parts)
      chart.series.push_back({part->kind->title, colour, times, matrixRow(part->matrix, place.row)});
    if (net != nullptr)
      chart.series.push_back({"net flux (2D_EnergyFlux.csv)", "#222222", times, matrixRow(net->matrix, place.row)});
    html += lineChartSvg(chart);
  }
  return html + "</section>\n";
}

}  // namespace

// A null comparison, scenarios or calibration leaves out its own sections. The daily and sun
// sections are asked for in every case, and dailySection receives the comparison pointer even when
// it is null.
std::string renderReport(const std::string& folder, const std::vector<LoadedResult>& results,
                         const ReportSettings& settings, const Comparison* comparison, const Scenarios* scenarios,
                         const CalibrationRecord* calibration) {
  std::string html = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>Calvora results: " +
                     escapeMarkup(folder) + "</title>\n<style>" + kStyle + "</style>\n</head>\n<body>\n";
  html += "<h1>Calvora results</h1>\n<p>Output folder: <code>" + escapeMarkup(folder) + "</code></p>\n";
  html += "<table>\n<tr><th>result file</th><th>rows</th><th>columns</th></tr>\n";
  for (const LoadedResult& result : results) {
    // The link target is the section id that resultSection writes from the same kind name; the two
    // must change together.
    html += "<tr><td><a href=\"#" + result.kind->name + "\">2D_" + escapeMarkup(result.kind->name) +
            ".csv</a></td><td class=\"n\">" + std::to_string(result.matrix.rows) + "</td><td class=\"n\">" +
            std::to_string(result.matrix.columns) + "</td></tr>\n";
  }
  html += "</table>\n<p class=\"note\">Figures are computed from every value of a file. The charts are drawn "
          "from at most " +
          std::to_string(kHeatMapRows) + " × " + std::to_string(kHeatMapColumns) +
          " heat-map cells (each the mean of its block of values) and at most " + std::to_string(kLinePoints) +
          " points per line (the minimum and maximum of each stretch, so peaks stay visible).</p>\n";
  if (scenarios != nullptr) html += scenarioSection(folder, results, *scenarios, settings, comparison);
  if (comparison != nullptr) html += observedSection(*comparison) + residualSection(*comparison);
  if (calibration != nullptr) html += calibrationSection(*calibration);
  html += dailySection(results, settings, comparison);
  html += sunSection(results, settings);
  // Lets the combined charts appear once, ahead of the first flux part in the order of results:
  // with Shortwave and Latent loaded they stand before the Shortwave section, and Latent adds only
  // its own.
  bool fluxPartsShown = false;
  for (const LoadedResult& result : results) {
    const auto& parts = fluxPartNames();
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
