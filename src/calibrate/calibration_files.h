// The files a calibration writes into its output folder, as text:
//   best_parameters.csv  the best values, a file that calvora --parameters takes as it is
//   evaluations.csv      every evaluation: number, phase, values, RMSE, bias, pairs, seconds
//   parameters.csv       each parameter's bounds, start and best value
//   fit.csv, fit_start.csv  the fit table of the best run and of the start (as calvora-report --fit)
//   comparison.csv       every compared observation with the start's and the best run's value
//   sensitivity.csv      the RMSE change for -10 % and +10 % of each parameter at the best point
// calvora-report --calibration reads them back (report/calibration_section.h).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "calibrate/calibration_model.h"
#include "calibrate/calibration_search.h"

namespace calvora {

struct CalibrationFiles {
  std::vector<std::pair<std::string, std::string>> files;  // file name, text
};

// start and best: the full runs of the start values and of the best evaluation.
CalibrationFiles calibrationFiles(const CalibrationModel& model, const SearchOutcome& outcome,
                                  const RunComparison& start, const RunComparison& best);

// "roughness_factor=1.29, wind_function_a=0.41": the values of the calibrated parameters.
std::string valuesText(const std::vector<CalibratedParameter>& parameters, const Series& values);

}  // namespace calvora
