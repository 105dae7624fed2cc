// What a calibration wrote (calvora-calibrate --out FOLDER), read back for the report:
// every evaluation's objective, each parameter's bounds, start and best value with its
// sensitivity, and every compared observation with the start's and the best run's value.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/series.h"

namespace calvora {

struct CalibratedEvaluation {
  int64_t number = 0;
  std::string phase;  // start, sample, local or sensitivity
  double rmse = 0.0;  // K; not finite for a run that failed
};

struct CalibratedValue {
  std::string name;
  double lower = 0.0, upper = 0.0, start = 0.0, best = 0.0;
  double minusChange = 0.0, plusChange = 0.0;  // RMSE change (K) at -10 % and +10 %; NaN when not run
};

struct ObservedBeforeAfter {
  double distance = 0.0;
  int32_t date = 0, hour = 0;
  double observed = 0.0, start = 0.0, best = 0.0;  // °C
};

struct CalibrationRecord {
  std::string folder;
  std::vector<std::string> summary;  // the comment lines of best_parameters.csv
  std::vector<CalibratedEvaluation> evaluations;
  std::vector<CalibratedValue> parameters;
  std::vector<ObservedBeforeAfter> observations;
};

// Reads evaluations.csv, parameters.csv, comparison.csv, sensitivity.csv and the comments
// of best_parameters.csv from folder. A missing file, a missing column and a value that is
// not a number throw InputError naming the file and the line.
CalibrationRecord readCalibrationRecord(const std::string& folder);

}  // namespace calvora
