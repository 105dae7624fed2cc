// Observed water temperatures held against a run's temperature results. Each
// observation is matched to the row nearest its distance and to the column at its date
// and hour; the differences are summed up per station (one distance) and over all
// stations. Observations outside the run (in time or along the reach) and those outside
// -5 to 100 °C (no-data codes such as -9999, never compared) are kept with the reason,
// never dropped.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "report/fit_statistics.h"
#include "report/observations.h"
#include "report/run_clock.h"
#include "report/run_results.h"

namespace calvora {

// The run's temperature file that observations are compared with, as shown.
struct ComparedFile {
  const LoadedResult* result = nullptr;
  ResultKind kind;             // kindAsShown: its row distances and column span
  RunClock clock;
};

// 2D_Temperature.csv for codes 1 (a column an hour), 3 (a minute) and 4 (an hour); for
// code 2 the per-minute file (rows one metre apart, a column a minute), or the per-hour
// file (rows at the unsteady nodes, a column an hour) when the per-minute one is absent.
// An unknown code, a missing file and a start date or hour that is not one throw InputError.
ComparedFile comparedFile(const std::vector<LoadedResult>& results, const ReportSettings& settings);

// The row whose distance (kind.rowOrigin + row × kind.rowStep) is nearest, half way going
// downstream; -1 (outside the reach) when distance lies beyond the first or last row by more
// than a metre (one node) or, where the rows are farther apart, half their spacing.
int32_t nearestRow(const ResultKind& kind, int32_t rows, double distance);

struct ObservationMatch {
  Observation observation;
  int64_t column = 0;
  double simulated = 0.0;
};

struct OutsideObservation {
  Observation observation;
  std::string reason;
};

struct StationFit {
  double distance = 0.0;  // as observed
  int32_t row = -1;       // the matched row; -1 outside the reach
  std::vector<ObservationMatch> matches;  // in time order
  FitStatistics fit;
};

struct Comparison {
  std::string observationFile;  // as the user named it, for the page
  ComparedFile file;
  int64_t observationCount = 0;
  std::vector<StationFit> stations;  // by distance
  std::vector<ObservationMatch> allMatches;  // station by station
  FitStatistics overall;                     // its largestIndex counts in allMatches
  std::vector<OutsideObservation> outside;   // in file order
};

Comparison compareObservations(const std::vector<Observation>& observations, const ComparedFile& file);

// The file lines of the observations not compared because no water has their temperature.
std::vector<int32_t> outOfRangeLines(const Comparison& comparison);

// The fit table for scripts: distance,n,bias,mae,rmse,nse,max_abs_error, a row per
// station, then the row "all"; a figure without a value (no pairs, no spread) is NaN.
std::string fitTableCsv(const Comparison& comparison);

}  // namespace calvora
