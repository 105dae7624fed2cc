/*
 * Prepares everything a model run needs once, then runs the physical scheme repeatedly with
 * different parameter values and scores each run against the observations. The constructor does
 * the loading, checking and sun computation; after it the members are only read. Each run sets the
 * values on a copy of the base parameters, collects temperatures in its own matrix, compares them
 * with the observations and reduces the pairs to an RMSE and a bias. Both public entry points
 * share that path and differ only in what they keep of the comparison.
 */
#include "calibrate/calibration_model.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <limits>
#include <map>
#include <utility>

#include "app/length_check.h"
#include "app/run_validation.h"
#include "base/input_error.h"
#include "base/silent_reporter.h"
#include "markup/config_file.h"
#include "model/run_settings.h"
#include "physical/physical_scheme.h"
#include "report/fit_statistics.h"

namespace calvora {

namespace {

// Every node's temperature of every hour, row-major as a result file holds them.
class TemperatureMatrix : public PhysicalResultSink {
 public:
  TemperatureMatrix(std::size_t nodes, std::size_t hours) {
    matrix.rows = static_cast<int32_t>(nodes);
    matrix.columns = static_cast<int32_t>(hours);
    matrix.values.assign(nodes * hours, 0.0);
  }
  // Stores one hour for all nodes, a column of the matrix. With 24 hours, node 2 at hour 5 goes to
  // index 2 * 24 + 5 = 53. The hour must be below the number of columns, as the matrix never
  // grows.
  void record(const PhysicalColumn& column) override {
    const auto columns = static_cast<std::size_t>(matrix.columns);
    for (std::size_t i = 0; i < column.temperature.size(); ++i) {
      matrix.values[i * columns + column.hour] = column.temperature[i];
    }
  }
  ResultMatrix matrix;
};

const ResultKind& temperatureKind() {
  for (const ResultKind& kind : resultKinds()) {
    if (kind.name == "Temperature") return kind;
  }
  throw InputError("the report knows no temperature result.");  // not reached: the kinds are fixed
}

// The pairs of the objective: every match, or per station and day the two maxima.
FitStatistics objectiveFit(const Comparison& comparison, Objective objective) {
  if (objective == Objective::allObservations) return comparison.overall;
  Series simulated, observed;
  for (const StationFit& station : comparison.stations) {
    // Starts afresh for each station, so the same date at two stations gives two pairs.
    std::map<int32_t, std::pair<double, double>> days;  // date: largest simulated, largest observed
    for (const ObservationMatch& match : station.matches) {
      // The first match of a date seeds both maxima and later ones raise them independently.
      // Simulated 20.1, 21.0, 21.4 against observed 19.5, 22.3, 21.8 gives the pair 21.4 and 22.3,
      // taken from different hours.
      const auto [day, added] = days.try_emplace(match.observation.date, match.simulated, match.observation.temperature);
      if (!added) {
        day->second.first = std::max(day->second.first, match.simulated);
        day->second.second = std::max(day->second.second, match.observation.temperature);
      }
    }
    for (const auto& [date, maxima] : days) {
      simulated.push_back(maxima.first);
      observed.push_back(maxima.second);
    }
  }
  return fitStatistics(simulated, observed);
}

}  // namespace

CalibrationModel::CalibrationModel(const std::string& configPath, const std::string& observationPath,
                                   Objective objective, std::vector<CalibratedParameter> parameters,
                                   PhysicalParameters base, Reporter& reporter)
    : objective_(objective), parameters_(std::move(parameters)), base_(base) {
  inputs_ = std::make_unique<ModelInputs>(readModelInputs(ConfigFile(configPath), reporter));
  if (!forcingLengthsAgree(*inputs_)) {
    throw InputError("the lengths of Weather.dat and SolarRadiation.dat do not agree (calvora " + configPath +
                     " says how); a calibration needs a run that can be carried out.");
  }
  const RunSettings settings = readRunSettings(inputs_->config);
  if (settings.methodology != Methodology::physical) {
    throw InputError("the configuration " + configPath +
                     " does not name the physical scheme (methodology 4), the scheme a calibration fits.");
  }
  // value() throws when there is no physical part, so the methodology is checked first to give a
  // readable message.
  const CheckedPhysicalRun checked = validateRun(*inputs_, settings, reporter).physical.value();
  reach_ = checked.reach;
  sources_ = checked.sources;
  sun_ = std::make_unique<SolarPosition>(*inputs_);
  // Filled for all weather rows here because runs may go on in several threads and must find the
  // sun complete.
  for (int32_t row = 0; row < inputs_->weather.rowCount; ++row) computeSolarPosition(*sun_, row);
  reportSettings_ = readReportSettings(configPath);
  // The runs of a calibration hold every cell and every hour, whatever the configuration writes.
  reportSettings_.cellLength = reach_.nodeLength;
  // These settings have to describe the shape of TemperatureMatrix, one row per node and one
  // column per hour, or the comparison would look up the wrong cells.
  reportSettings_.rowSpacing = 0.0;
  reportSettings_.listedRows = false;
  reportSettings_.hoursPerColumn = 1;
  observations_ = readObservations(observationPath);
}

// Calls use once the comparison exists, even when it holds no pairs, but not when the run threw.
// An exception from use itself is also recorded as a failure.
template <typename Use>
Evaluation CalibrationModel::run(const Series& values, const Use& use) const {
  const auto started = std::chrono::steady_clock::now();
  Evaluation evaluation;
  // Set before anything can throw, so a failed evaluation still says which values it was for.
  evaluation.values = values;
  try {
    SilentReporter silent;
    TemperatureMatrix sink(static_cast<std::size_t>(reach_.nodeCount),
                           static_cast<std::size_t>(inputs_->config.timeStepCount()));
    runPhysicalScheme(reach_, sources_, *inputs_, *sun_, PhysicalSettings{}, sink, silent, withValues(base_, parameters_, values));
    std::vector<LoadedResult> loaded(1);
    loaded[0].kind = &temperatureKind();
    loaded[0].path = "(calibration run)";
    // Moved to avoid copying nodes times hours numbers; the sink is not used afterwards.
    loaded[0].matrix = std::move(sink.matrix);
    const Comparison comparison = compareObservations(observations_, comparedFile(loaded, reportSettings_));
    const FitStatistics fit = objectiveFit(comparison, objective_);
    evaluation.pairs = fit.count;
    if (fit.count == 0) {
      evaluation.failure = "no observation lies within the run (in time and along the reach)";
    } else {
      evaluation.rmse = fit.rootMeanSquareError;
      evaluation.bias = fit.bias;
    }
    use(comparison);
  } catch (const std::exception& error) {  // InputError, or memory that ran out: this run fails, not the search
    evaluation.failure = error.what();
  }
  // Infinity makes any finite RMSE compare as smaller, so a later successful run replaces a failed
  // one as the best; a NaN here would make that comparison false.
  if (!evaluation.failure.empty()) {
    evaluation.rmse = std::numeric_limits<double>::infinity();
    evaluation.bias = std::numeric_limits<double>::quiet_NaN();
  }
  evaluation.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  return evaluation;
}

Evaluation CalibrationModel::evaluate(const Series& values) const {
  return run(values, [](const Comparison&) {});
}

RunComparison CalibrationModel::compare(const Series& values) const {
  RunComparison result;
  // The callback runs before run returns, so capturing result by reference holds. After a failed
  // run the table and matches stay empty, and only the evaluation tells why.
  result.evaluation = run(values, [&result](const Comparison& comparison) {
    result.fitTable = fitTableCsv(comparison);
    result.matches = comparison.allMatches;
  });
  return result;
}

}  // namespace calvora
