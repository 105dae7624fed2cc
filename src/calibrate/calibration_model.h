// The model a calibration evaluates: a methodology-4 configuration read and checked once,
// the sun of every forcing row, and the observations; an evaluation runs the physical
// scheme in memory with a set of parameter values (no file written, no message shown)
// and holds its temperatures against the observations through the same time and station
// mapping as calvora-report --observed (each observation at the cell nearest its
// distance). Evaluations only read the model: any number may run at once, in as many
// threads.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/reporter.h"
#include "base/series.h"
#include "calibrate/calibrated_parameters.h"
#include "inputs/model_inputs.h"
#include "physical/physical_parameters.h"
#include "physical/physical_reach.h"
#include "physical/point_sources.h"
#include "report/observations.h"
#include "report/observed_comparison.h"
#include "report/run_results.h"
#include "sun/solar_position.h"

namespace calvora {

// What an evaluation minimises: the RMSE over every observation, or over the daily
// maxima (per station and calendar day, the largest observed value against the largest
// simulated one at the same observation times).
enum class Objective { allObservations, dailyMaxima };

struct Evaluation {
  Series values;            // of the calibrated parameters, in their order
  double rmse = 0.0;        // K, of the objective; infinite when the run failed
  double bias = 0.0;        // K, mean simulated - observed of the objective's pairs
  int64_t pairs = 0;        // observations (or daily maxima) compared
  double seconds = 0.0;     // wall time of the run and its comparison
  std::string failure;      // why the run could not be carried out; empty when it was
};

// The best run in full: its fit table (fitTableCsv) and every compared observation.
struct RunComparison {
  Evaluation evaluation;
  std::string fitTable;
  std::vector<ObservationMatch> matches;  // station by station, in time order
};

class CalibrationModel {
 public:
  // Reads the configuration and its inputs (reading warnings to reporter), refuses
  // (InputError) what a run of the program would refuse and a methodology other than 4,
  // and reads the observations. base holds fixed parameters that the calibrated ones
  // are set on top of.
  CalibrationModel(const std::string& configPath, const std::string& observationPath, Objective objective,
                   std::vector<CalibratedParameter> parameters, PhysicalParameters base, Reporter& reporter);

  Evaluation evaluate(const Series& values) const;
  RunComparison compare(const Series& values) const;

  const std::vector<CalibratedParameter>& parameters() const { return parameters_; }
  const std::vector<Observation>& observations() const { return observations_; }
  Objective objective() const { return objective_; }

 private:
  template <typename Use>
  Evaluation run(const Series& values, const Use& use) const;

  std::unique_ptr<ModelInputs> inputs_;  // held in place: the sun refers to it
  std::unique_ptr<SolarPosition> sun_;
  PhysicalReach reach_;     // as the pre-run check built it
  SourcesOnReach sources_;  // the sources file's, placed on the reach
  ReportSettings reportSettings_;
  std::vector<Observation> observations_;
  Objective objective_;
  std::vector<CalibratedParameter> parameters_;
  PhysicalParameters base_;
};

}  // namespace calvora
