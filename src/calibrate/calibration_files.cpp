/*
 * Formats the results of a finished search as named texts in memory, leaving it to the caller to
 * store them. The best evaluation comes from the search outcome and supplies the best values and
 * the reference RMSE, while the two full run comparisons supply the fit tables and the simulated
 * temperatures. Values and sensitivities refer to parameters by index, so model, outcome and
 * comparisons must belong to the same parameter list.
 */
#include "calibrate/calibration_files.h"

#include <cmath>
#include <map>

#include "base/number_format.h"
#include "physical/physical_parameter_file.h"

namespace calvora {

namespace {

// A failed run carries an infinite RMSE and a NaN bias; both are written as NaN, so a reader meets
// a single spelling for a missing number.
std::string csvNumber(double value) { return std::isfinite(value) ? numberText(value) : std::string("NaN"); }

const char* objectiveName(Objective objective) {
  return objective == Objective::dailyMaxima ? "RMSE of the daily maxima" : "RMSE over all observations";
}

// Doubles each quote inside the text and encloses the whole, so commas in an error message do not
// split the column: say "x", y becomes "say ""x"", y".
std::string quotedField(const std::string& text) {
  std::string quoted = "\"";
  for (const char c : text) {
    quoted += c;
    if (c == '"') quoted += '"';
  }
  return quoted + "\"";
}

}  // namespace

std::string valuesText(const std::vector<CalibratedParameter>& parameters, const Series& values) {
  std::string text;
  for (std::size_t k = 0; k < parameters.size(); ++k) {
    text += (k == 0 ? "" : ", ") + std::string(parameters[k].definition->name) + "=" + numberText(values[k]);
  }
  return text;
}

CalibrationFiles calibrationFiles(const CalibrationModel& model, const SearchOutcome& outcome,
                                  const RunComparison& start, const RunComparison& best) {
  const std::vector<CalibratedParameter>& parameters = model.parameters();
  // Requires at least one record, since best is an index into records.
  const Evaluation& bestEvaluation = outcome.records[outcome.best].evaluation;
  CalibrationFiles result;

  std::vector<std::pair<std::string, double>> bestValues;
  for (std::size_t k = 0; k < parameters.size(); ++k) {
    bestValues.emplace_back(parameters[k].definition->name, bestEvaluation.values[k]);
  }
  // Built by appending: g++ 12 warns falsely on a literal + std::string here.
  std::string searched = "calvora-calibrate: the best of ";
  searched.append(std::to_string(outcome.records.size())).append(" evaluations, ").append(outcome.ending);
  std::string fit = objectiveName(model.objective());
  fit.append(" ").append(numberText(bestEvaluation.rmse)).append(" K over ");
  fit.append(std::to_string(bestEvaluation.pairs)).append(" pairs, bias ").append(numberText(bestEvaluation.bias));
  fit.append(" K");
  result.files.emplace_back("best_parameters.csv", parameterFileText(bestValues, {searched, fit}));

  // Puts the comma before the text, so the first column of a row is appended directly and no row
  // needs a trailing separator removed.
  const auto field = [](std::string& line, const std::string& text) { line.append(",").append(text); };
  std::string evaluations = "evaluation,phase";
  for (const CalibratedParameter& p : parameters) field(evaluations, p.definition->name);
  evaluations += ",rmse,bias,pairs,seconds,failure\n";
  // With two parameters a row has nine columns: number and phase, two values, then RMSE, bias,
  // pairs, seconds and failure. For a run that succeeded the last one is empty and the row ends in
  // a comma.
  for (const EvaluationRecord& record : outcome.records) {
    const Evaluation& e = record.evaluation;
    evaluations.append(std::to_string(record.number));
    field(evaluations, phaseName(record.phase));
    for (const double value : e.values) field(evaluations, exactNumberText(value));
    field(evaluations, csvNumber(e.rmse));
    field(evaluations, csvNumber(e.bias));
    field(evaluations, std::to_string(e.pairs));
    field(evaluations, numberText(e.seconds));
    field(evaluations, e.failure.empty() ? std::string() : quotedField(e.failure));
    evaluations.append("\n");
  }
  result.files.emplace_back("evaluations.csv", evaluations);

  std::string table = "name,lower,upper,start,best\n";
  for (std::size_t k = 0; k < parameters.size(); ++k) {
    const CalibratedParameter& p = parameters[k];
    table += std::string(p.definition->name) + "," + numberText(p.lower) + "," + numberText(p.upper) + "," +
             numberText(p.start) + "," + exactNumberText(bestEvaluation.values[k]) + "\n";
  }
  result.files.emplace_back("parameters.csv", table);

  result.files.emplace_back("fit.csv", best.fitTable);
  result.files.emplace_back("fit_start.csv", start.fitTable);

  // Pairs the runs by the observation's line number instead of by position, because their match
  // lists can differ in length; a start run that failed has no matches at all.
  std::map<int32_t, double> startByLine;
  for (const ObservationMatch& match : start.matches) startByLine[match.observation.line] = match.simulated;
  std::string comparison = "distance,date,hour,observed,simulated_start,simulated_best\n";
  // The best run decides the rows: an observation matched only in the start run is left out, and
  // one matched only here gets NaN as its start value.
  for (const ObservationMatch& match : best.matches) {
    const Observation& o = match.observation;
    const auto before = startByLine.find(o.line);
    comparison += numberText(o.distance) + "," + std::to_string(o.date) + "," + std::to_string(o.hour) + "," +
                  numberText(o.temperature) + "," +
                  (before == startByLine.end() ? std::string("NaN") : numberText(before->second)) + "," +
                  numberText(match.simulated) + "\n";
  }
  result.files.emplace_back("comparison.csv", comparison);

  std::string sensitivity = "name,best,minus_value,minus_rmse,minus_change,plus_value,plus_rmse,plus_change\n";
  // A change is the RMSE at the shifted value minus the best RMSE: 1.26 against 1.20 gives 0.06,
  // so a positive change is a worse fit. The search clamps shifted values to the bounds, so a best
  // value on its lower bound has a minus value equal to itself and a change of 0. Without
  // sensitivity results only the header is written.
  for (const Sensitivity& s : outcome.sensitivity) {
    sensitivity += std::string(parameters[s.parameter].definition->name) + "," +
                   numberText(bestEvaluation.values[s.parameter]) + "," + numberText(s.lowerValue) + "," +
                   csvNumber(s.lowerRmse) + "," + csvNumber(s.lowerRmse - bestEvaluation.rmse) + "," +
                   numberText(s.upperValue) + "," + csvNumber(s.upperRmse) + "," +
                   csvNumber(s.upperRmse - bestEvaluation.rmse) + "\n";
  }
  result.files.emplace_back("sensitivity.csv", sensitivity);
  return result;
}

}  // namespace calvora
