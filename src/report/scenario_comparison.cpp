/*
 * Decides whether two runs can be set side by side and sums up how their water temperatures
 * differ. runTemperature picks the file of the first run, and the second run is then searched for
 * the same kind name. requireSameNodesAndTimes has to pass before differences are taken, because
 * differenceMatrix subtracts by position and checks no shapes. The differences are the second run
 * minus the first, so a positive value means the second is warmer.
 */
#include "report/scenario_comparison.h"

#include <cmath>

#include "base/input_error.h"
#include "base/number_format.h"
#include "report/matrix_summary.h"
#include "report/page_parts.h"
#include "report/observed_comparison.h"

namespace calvora {

namespace {

// The returned pointer refers into the caller's vector and is null when no result has that name.
const LoadedResult* named(const std::vector<LoadedResult>& results, const std::string& name) {
  for (const LoadedResult& result : results)
    if (result.kind->name == name) return &result;
  return nullptr;
}

std::string shapeText(const ResultMatrix& matrix) {
  return std::to_string(matrix.rows) + " rows × " + std::to_string(matrix.columns) + " columns";
}

}  // namespace

const LoadedResult* runTemperature(const std::vector<LoadedResult>& results, const ReportSettings& settings) {
  // With a known code comparedFile alone decides: its InputError becomes null, with no fallback to
  // another file. Otherwise the first of the three names below that is present is taken.
  if (settings.methodology >= 1 && settings.methodology <= 4) {
    try {
      return comparedFile(results, settings).result;
    } catch (const InputError&) {
      return nullptr;
    }
  }
  for (const char* name : {"Temperature", "Minutely_Temperature", "Hourly_Temperature"})
    if (const LoadedResult* result = named(results, name)) return result;
  return nullptr;
}

void requireSameNodesAndTimes(const std::string& folderA, const std::vector<LoadedResult>& resultsA,
                              const Scenarios& scenarios, const ReportSettings& settings) {
  const std::string refused = "the runs in " + folderA + " and " + scenarios.folderB + " cannot be compared: ";
  const LoadedResult* temperature = runTemperature(resultsA, settings);
  if (temperature == nullptr) throw InputError(refused + folderA + " holds no temperature file to compare.");
  const std::string name = "2D_" + temperature->kind->name + ".csv";
  if (named(scenarios.resultsB, temperature->kind->name) == nullptr)
    throw InputError(refused + scenarios.folderB + " holds no " + name + ".");
  // Files that only one run holds are passed over; those in both must agree in rows and columns,
  // whether or not they hold temperatures.
  for (const LoadedResult& a : resultsA) {
    const LoadedResult* b = named(scenarios.resultsB, a.kind->name);
    if (b == nullptr || (b->matrix.rows == a.matrix.rows && b->matrix.columns == a.matrix.columns)) continue;
    throw InputError(refused + "2D_" + a.kind->name + ".csv has " + shapeText(a.matrix) + " in " + folderA +
                     " and " + shapeText(b->matrix) + " in " + scenarios.folderB +
                     "; --compare needs two runs of the same nodes and times.");
  }
}

std::string differenceText(const std::vector<LoadedResult>& resultsA, const Scenarios& scenarios,
                           const ReportSettings& settings) {
  const LoadedResult* a = runTemperature(resultsA, settings);
  const LoadedResult* b = a == nullptr ? nullptr : named(scenarios.resultsB, a->kind->name);
  if (b == nullptr) return "";
  const MatrixSummary summary = summarizeMatrix(differenceMatrix(a->matrix, b->matrix));
  // A negative row means that no difference is finite, so there is nothing to quote.
  if (summary.maximum.row < 0) return "";
  const ResultKind kind = kindAsShown(*a->kind, settings);
  // The largest difference is the one farthest from zero: from -1.2 to 0.8 the place quoted is
  // that of -1.2. A tie goes to the maximum.
  const ValueAt& largest =
      std::abs(summary.minimum.value) > std::abs(summary.maximum.value) ? summary.minimum : summary.maximum;
  return scenarios.labelB + " − " + scenarios.labelA + ": from " + signedText(summary.minimum.value) + " to " +
         signedText(summary.maximum.value) + " K (the largest at " + rowPlace(kind, largest.row) + ", " +
         momentText(kind, clockOf(kind, settings), largest.column) + ")";
}

ResultMatrix differenceMatrix(const ResultMatrix& a, const ResultMatrix& b) {
  ResultMatrix difference = b;
  // The second bound guards against a shorter first matrix; positions beyond its end would keep
  // the values of b.
  for (std::size_t i = 0; i < difference.values.size() && i < a.values.size(); ++i) difference.values[i] -= a.values[i];
  return difference;
}

}  // namespace calvora
