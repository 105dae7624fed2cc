#include "report/report_page.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/number_format.h"
#include "app/result_file.h"
#include "markup/config_file.h"
#include "markup/markup_tree.h"
#include "model/input_error.h"
#include "model/truncation.h"
#include "report/matrix_summary.h"
#include "report/svg_chart.h"

namespace calvora {

namespace {

const char* const kStyle = R"(body{font-family:sans-serif;margin:24px;color:#222;max-width:1000px}
h1{font-size:22px}h2{font-size:18px;margin-top:36px;border-bottom:1px solid #ccc;padding-bottom:4px}
table{border-collapse:collapse;margin:8px 0 16px}td,th{border:1px solid #ccc;padding:3px 8px;text-align:left}
th{background:#f2f2f2}td.n{text-align:right;font-variant-numeric:tabular-nums}svg{display:block;margin:8px 0}
p.note{color:#555;font-size:13px})";

std::string rowPlace(const ResultKind& kind, int32_t row) {
  return kind.placePrefix + numberText(kind.rowOrigin + row * kind.rowStep) + kind.placeSuffix;
}

std::string figureRow(const std::string& what, const ResultKind& kind, const ValueAt& at) {
  std::string html = "<tr><th>" + escapeMarkup(what) + "</th><td class=\"n\">";
  if (at.row < 0) return html + "none</td><td colspan=\"3\"></td></tr>\n";
  html += escapeMarkup(numberText(at.value) + " " + kind.unit) + "</td><td>" +
          escapeMarkup(rowPlace(kind, at.row)) + "</td><td>" +
          escapeMarkup(kind.timeLabel + " " + std::to_string(at.column)) + "</td><td>row " +
          std::to_string(at.row + 1) + ", value " + std::to_string(at.column + 1) + "</td></tr>\n";
  return html;
}

// Crank-Nicolson writes its energy flux multiplied by 60: shown divided, in W/m².
constexpr double kCrankNicolsonFluxFactor = 60.0;

std::string resultSection(const LoadedResult& result, const ReportSettings& settings) {
  ResultKind kind = *result.kind;
  std::string note;
  const ResultMatrix* shown = &result.matrix;
  ResultMatrix divided;
  if (kind.name == "EnergyFlux") {
    if (settings.methodology == 1) {
      divided = result.matrix;
      for (double& value : divided.values) value /= kCrankNicolsonFluxFactor;
      shown = &divided;
      note = "Crank-Nicolson writes this flux multiplied by 60: it is shown divided by 60, in W/m²; "
             "the place in the file leads to the written value.";
    } else if (settings.methodology != 3) {
      kind.quantity = "total energy flux as written (W/m², × 60 after Crank-Nicolson)";
      kind.unit = "(W/m², × 60 after Crank-Nicolson)";
      note = "This file holds W/m² when Runge-Kutta wrote it and 60 × W/m² when Crank-Nicolson did: "
             "give calvora-report the run's configuration (--config) to have it shown in W/m².";
    }
  }
  if (kind.name.rfind("Hourly_", 0) == 0 && settings.distanceStep > 0) {
    kind.rowLabel = "distance downstream (m)";
    kind.rowStep = settings.distanceStep;
    kind.placePrefix = "";
    kind.placeSuffix = " m";
  }
  const ResultMatrix& matrix = *shown;
  const MatrixSummary summary = summarizeMatrix(matrix);
  const std::string fileName = "2D_" + kind.name + ".csv";

  std::string html = "<section id=\"" + kind.name + "\">\n<h2>" + escapeMarkup(kind.title) + " (" +
                     escapeMarkup(fileName) + ")</h2>\n";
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
  map.low = summary.minimum.value;
  map.high = summary.maximum.value;
  html += heatMapSvg(map, matrix);

  LineChart profile;
  profile.title = kind.title + ": minimum, mean and maximum over the run at each row";
  profile.xLabel = kind.rowLabel;
  profile.yLabel = kind.quantity;
  profile.xMinimumStep = kind.rowStep;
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
  const int32_t places[] = {0, matrix.rows / 2, matrix.rows - 1};
  const char* names[] = {"upstream", "middle", "downstream"};
  const char* colours[] = {"#2e6fb7", "#27ae60", "#c0392b"};
  for (int i = 0; i < 3; ++i) {
    if (i > 0 && places[i] == places[i - 1]) continue;
    const double* row = matrix.values.data() + static_cast<std::size_t>(places[i]) * matrix.columns;
    series.series.push_back({std::string(names[i]) + ", " + rowPlace(kind, places[i]), colours[i],
                             times, Series(row, row + matrix.columns)});
  }
  html += lineChartSvg(series);
  html += "</section>\n";
  return html;
}

}  // namespace

const std::vector<ResultKind>& resultKinds() {
  static const std::vector<ResultKind> kinds = {
      {"Temperature", "Water temperature", "water temperature (°C)", "°C", "time step",
       "distance downstream (m)", 1.0, "", " m"},
      {"EnergyFlux", "Total energy flux", "total energy flux (W/m²)", "W/m²", "time step",
       "distance downstream (m)", 1.0, "", " m"},
      {"Minutely_Temperature", "Water temperature per minute", "water temperature (°C)", "°C", "minute",
       "distance downstream (m)", 0.0, "", " m"},
      {"Minutely_TotalFlux", "Total energy flux per minute", "total energy flux (W/m²)", "W/m²", "minute",
       "distance downstream (m)", 0.0, "", " m"},
      {"Hourly_Temperature", "Water temperature per hour", "water temperature (°C)", "°C", "hour",
       "unsteady node", 0.0, "unsteady node ", ""},
      {"Hourly_TotalFlux", "Total energy flux per hour", "total energy flux (W/m²)", "W/m²", "hour",
       "unsteady node", 0.0, "unsteady node ", ""},
  };
  return kinds;
}

std::vector<LoadedResult> loadResults(const std::string& folder) {
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) {
    throw InputError("the output folder " + folder + " does not exist or is not a folder.");
  }
  std::vector<LoadedResult> results;
  std::string expected;
  for (const ResultKind& kind : resultKinds()) {
    const std::string path = joinPath(folder, "2D_" + kind.name + ".csv");
    expected += (expected.empty() ? "" : ", ") + ("2D_" + kind.name + ".csv");
    if (!std::filesystem::exists(path, error)) continue;
    results.push_back({&kind, path, readResultMatrix(path)});
  }
  if (results.empty()) {
    throw InputError("the output folder " + folder + " holds no result file (looked for " + expected + ").");
  }
  return results;
}

ReportSettings readReportSettings(const std::string& configPath) {
  std::ifstream in(configPath, std::ios::binary);
  if (!in) throw InputError("cannot open the configuration " + configPath + ".");
  std::ostringstream text;
  text << in.rdbuf();
  std::ostringstream messages;
  try {
    const ConfigFile config = ConfigFile::parseText(text.str(), messages);
    ReportSettings settings;
    settings.methodology = truncateToInt32(config.methodologyCode());
    settings.distanceStep = std::max(config.distanceStep(), 0);
    return settings;
  } catch (const MarkupError& error) {
    throw InputError("cannot read the configuration " + configPath + ": " + error.what());
  }
}

std::string renderReport(const std::string& folder, const std::vector<LoadedResult>& results,
                         const ReportSettings& settings) {
  std::string html = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>Calvora results: " +
                     escapeMarkup(folder) + "</title>\n<style>" + kStyle + "</style>\n</head>\n<body>\n";
  html += "<h1>Calvora results</h1>\n<p>Output folder: <code>" + escapeMarkup(folder) + "</code></p>\n";
  html += "<table>\n<tr><th>result file</th><th>rows</th><th>columns</th></tr>\n";
  for (const LoadedResult& result : results) {
    html += "<tr><td><a href=\"#" + result.kind->name + "\">2D_" + escapeMarkup(result.kind->name) +
            ".csv</a></td><td class=\"n\">" + std::to_string(result.matrix.rows) + "</td><td class=\"n\">" +
            std::to_string(result.matrix.columns) + "</td></tr>\n";
  }
  html += "</table>\n<p class=\"note\">Figures are computed from every value of a file. The charts are drawn "
          "from at most " +
          std::to_string(kHeatMapRows) + " × " + std::to_string(kHeatMapColumns) +
          " heat-map cells (each the mean of its block of values) and at most " + std::to_string(kLinePoints) +
          " points per line (the minimum and maximum of each stretch, so peaks stay visible).</p>\n";
  for (const LoadedResult& result : results) html += resultSection(result, settings);
  html += "</body>\n</html>\n";
  return html;
}

}  // namespace calvora
