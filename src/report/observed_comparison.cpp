/*
 * Pairs measured temperatures with simulated ones and scores the agreement per station and
 * overall. comparedFile comes first: it checks the settings, chooses the result file and sets up
 * its clock. compareObservations then puts each observation either among a station's matches or,
 * with a reason, in the outside list. The finished Comparison feeds the table and the list of
 * out-of-range lines. It keeps a pointer into the loaded results, which therefore have to outlive
 * it.
 */
#include "report/observed_comparison.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "base/input_error.h"
#include "base/number_format.h"
#include "base/water_temperature.h"

namespace calvora {

namespace {

const LoadedResult* findResult(const std::vector<LoadedResult>& results, const std::string& name) {
  for (const LoadedResult& result : results)
    if (result.kind->name == name) return &result;
  return nullptr;
}

std::string placeText(const ResultKind& kind, double value) {
  return kind.placePrefix + numberText(value) + kind.placeSuffix;
}

// A node stands for one metre of channel; the fine-grid files count nodes from 1 m, the
// per-minute files from 0 m, so an observation at the outlet may lie a metre past the last row.
constexpr double kNodeLength = 1.0;

// Also serves as a marker: outOfRangeLines recognises these observations by comparing the reason
// with this text.
const std::string kOutOfRange = "out of range: no water temperature (-5 to 100 °C), a no-data code";

std::string csvNumber(double value) { return std::isfinite(value) ? numberText(value) : std::string("NaN"); }

// The field order has to match the header line in fitTableCsv. The largest error is signed, so
// -2.4 is written as 2.4 under max_abs_error.
std::string csvRow(const std::string& distance, const FitStatistics& fit) {
  return distance + "," + std::to_string(fit.count) + "," + csvNumber(fit.bias) + "," +
         csvNumber(fit.meanAbsoluteError) + "," + csvNumber(fit.rootMeanSquareError) + "," +
         csvNumber(fit.nashSutcliffe) + "," + csvNumber(std::abs(fit.largestError)) + "\n";
}

FitStatistics fitOf(const std::vector<ObservationMatch>& matches) {
  Series simulated;
  Series observed;
  for (const ObservationMatch& match : matches) {
    simulated.push_back(match.simulated);
    observed.push_back(match.observation.temperature);
  }
  return fitStatistics(simulated, observed);
}

}  // namespace

// Throws InputError on the first setting that rules out a comparison, so a returned file has a
// result, a calendar start date and a start hour from 0 to 23.
ComparedFile comparedFile(const std::vector<LoadedResult>& results, const ReportSettings& settings) {
  const int32_t code = settings.methodology;
  if (code < 1 || code > 4) {
    throw InputError("the configuration names methodology code " + std::to_string(code) +
                     ", which writes no temperature results to compare with the observations (codes 1 to 4 do).");
  }
  if (!isCalendarDate(settings.startDate)) {
    throw InputError("the start date " + std::to_string(settings.startDate) +
                     " of the configuration is not a date YYYYMMDD; the observations cannot be placed in time.");
  }
  if (settings.startHour < 0 || settings.startHour > 23) {
    throw InputError("the start hour " + std::to_string(settings.startHour) +
                     " of the configuration is not an hour from 0 to 23; the observations cannot be placed in time.");
  }
  ComparedFile file;
  file.clock.startDate = settings.startDate;
  file.clock.startHour = settings.startHour;
  file.clock.timeZone = settings.timeZone;
  std::string wanted = "Temperature";
  if (code == 2) {
    // For code 2 the per-minute file wins when both are loaded; the hourly name is also the one
    // the error below reports when neither is.
    wanted = findResult(results, "Minutely_Temperature") != nullptr ? "Minutely_Temperature" : "Hourly_Temperature";
  }
  file.result = findResult(results, wanted);
  if (file.result == nullptr) {
    throw InputError("a run of methodology code " + std::to_string(code) + " writes 2D_" + wanted +
                     (code == 2 ? ".csv (or 2D_Minutely_Temperature.csv)" : ".csv") +
                     ", which is not in the output folder: the observations have nothing to be compared with.");
  }
  // nearestRow divides by the row step, so a spacing of zero or less is refused before the rows
  // are placed. The per-minute file is not held to this setting.
  if (code == 2 && wanted == "Hourly_Temperature" && settings.distanceStep <= 0) {
    throw InputError("the configuration's unsteady node spacing is " + std::to_string(settings.distanceStep) +
                     ": the rows of 2D_Hourly_Temperature.csv cannot be placed along the reach.");
  }
  file.kind = kindAsShown(*file.result->kind, settings);
  // The column step is known only once the kind is fixed, so the clock must not be asked for
  // columns before this line.
  file.clock.minutesPerColumn = file.kind.minutesPerColumn;
  return file;
}

int32_t nearestRow(const ResultKind& kind, int32_t rows, double distance) {
  const double position = (distance - kind.rowOrigin) / kind.rowStep;
  // The margin beyond the first and last row, in rows: half a row, or one metre if that is more.
  // With a step of 50 m it is 0.5. With 100 rows from 1 m at 1 m it is 1, so 101 m, at position
  // 100, is still accepted and clamped to row 99.
  const double reach = std::max(0.5, kNodeLength / kind.rowStep);
  // The negated comparisons also turn a NaN position into -1, and the test comes before the cast
  // so that a huge distance is never converted to an integer.
  if (!(position >= -reach) || !(position <= rows - 1 + reach)) return -1;
  return std::clamp(static_cast<int32_t>(std::floor(position + 0.5)), 0, rows - 1);
}

Comparison compareObservations(const std::vector<Observation>& observations, const ComparedFile& file) {
  Comparison comparison;
  comparison.file = file;
  comparison.observationCount = static_cast<int64_t>(observations.size());
  const ResultMatrix& matrix = file.result->matrix;
  const ResultKind& kind = file.kind;
  const std::string reach = "outside the reach (rows from " + placeText(kind, kind.rowOrigin) + " to " +
                            placeText(kind, kind.rowOrigin + (matrix.rows - 1) * kind.rowStep) + ")";
  const std::string before = "before the start of the run (" + file.clock.timeText(0) + ")";
  const std::string after = "after the end of the run (last column " + file.clock.timeText(matrix.columns - 1) + ")";

  // Keyed by the exact distance, so 100 and 100.5 are two stations even where they share a row.
  // The map also yields the stations in order of distance.
  std::map<double, StationFit> stations;
  for (const Observation& observation : observations) {
    if (!isWaterTemperature(observation.temperature)) {  // a no-data code such as -9999, never a station's
      comparison.outside.push_back({observation, kOutOfRange});
      continue;
    }
    // The station is entered before its row and time are checked, so one without a single match is
    // still listed, with a count of 0.
    StationFit& station = stations[observation.distance];
    station.distance = observation.distance;
    station.row = nearestRow(kind, matrix.rows, observation.distance);
    const int64_t column = file.clock.columnAt(observation.date, observation.hour);
    std::string reason;
    // The order matters: the matrix may be read only once row and column are known to lie inside
    // it, and the 64-bit column is narrowed only after that check. With a column every 3 hours
    // from midnight, an observation at 4:00 passes the range tests and is refused as lying between
    // two columns.
    if (station.row < 0) {
      reason = reach;
    } else if (column < 0) {
      reason = before;
    } else if (column >= matrix.columns) {
      reason = after;
    } else if (!file.clock.hasColumnAt(observation.date, observation.hour)) {
      reason = "between two result columns (one every " + std::to_string(file.clock.minutesPerColumn / 60) + " hours)";
    } else {
      const double simulated = matrix.at(station.row, static_cast<int32_t>(column));
      if (std::isfinite(simulated)) {
        station.matches.push_back({observation, column, simulated});
        // Skips the push below, so a matched observation is not listed as outside as well.
        continue;
      }
      reason = "the simulated value is not a finite number (" + numberText(simulated) + ")";
    }
    comparison.outside.push_back({observation, reason});
  }
  for (auto& [distance, station] : stations) {
    // The stable sort keeps observations of the same column in file order.
    std::stable_sort(station.matches.begin(), station.matches.end(),
                     [](const ObservationMatch& a, const ObservationMatch& b) { return a.column < b.column; });
    station.fit = fitOf(station.matches);
    // The matches are copied before the station is moved into the list, because the move may leave
    // it empty.
    comparison.allMatches.insert(comparison.allMatches.end(), station.matches.begin(), station.matches.end());
    comparison.stations.push_back(std::move(station));
  }
  // Computed from all pairs and not from the station figures, so a station with 100 pairs weighs
  // ten times as much as one with 10.
  comparison.overall = fitOf(comparison.allMatches);
  return comparison;
}

std::vector<int32_t> outOfRangeLines(const Comparison& comparison) {
  std::vector<int32_t> lines;
  for (const OutsideObservation& outside : comparison.outside)
    if (outside.reason == kOutOfRange) lines.push_back(outside.observation.line);
  return lines;
}

// One line per station in order of distance, then the line "all". A station without matches shows
// n as 0 and NaN for its figures.
std::string fitTableCsv(const Comparison& comparison) {
  std::string text = "distance,n,bias,mae,rmse,nse,max_abs_error\n";
  for (const StationFit& station : comparison.stations) text += csvRow(numberText(station.distance), station.fit);
  return text + csvRow("all", comparison.overall);
}

}  // namespace calvora
