// The search for the parameter values that minimise a model's objective: NLopt's bounded
// derivative-free local methods (BOBYQA or Nelder-Mead) from the start values or, with a
// global start, from the best points of a Latin-hypercube sample; then the local
// sensitivity at the best point. Evaluations run side by side in up to `jobs` threads:
// the sample and the sensitivity points all at once, the local searches each in its own
// thread, and a single BOBYQA search's first 2n + 1 points at once. Every evaluation is
// recorded; a value set is never run twice.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "calibrate/calibration_model.h"

namespace calvora {

enum class LocalMethod { bobyqa, nelderMead };

struct SearchOptions {
  int jobs = 1;
  int maxEvaluations = 300;      // every run counts, the sensitivity's included
  double maxSeconds = 0.0;       // 0: no limit on the wall time of the search
  int samplePoints = 0;          // Latin-hypercube points before the local searches; 0: none
  int localSearches = 1;         // from the best sample points (with a sample)
  LocalMethod method = LocalMethod::bobyqa;
  double relativeTolerance = 1e-6;  // of the objective between two steps, and of each value's range
  uint64_t seed = 1;                // of the sample
  std::function<bool()> stopRequested = [] { return false; };  // checked before every evaluation
};

enum class Phase { start, sample, local, sensitivity };
const char* phaseName(Phase phase);

struct EvaluationRecord {
  int64_t number = 0;  // 1-based, in the order the evaluations finished
  Phase phase = Phase::start;
  Evaluation evaluation;
};

// The RMSE change when one parameter moves by 10 % of its best value (10 % of its
// bounds' span when that value is 0), clipped to the bounds.
struct Sensitivity {
  std::size_t parameter = 0;
  double lowerValue = 0.0, upperValue = 0.0;
  double lowerRmse = 0.0, upperRmse = 0.0;  // K; the change is these less the best RMSE
};

struct SearchOutcome {
  std::vector<EvaluationRecord> records;
  std::size_t best = 0;  // index into records: the lowest objective
  std::vector<Sensitivity> sensitivity;  // empty when the search was stopped
  std::string ending;    // how the search ended, for the console and the files
  bool stopped = false;  // by stopRequested
};

// progress(records so far, index of the best) after every evaluation, from the thread
// that finished it, one call at a time. The start values are always evaluated, so the
// outcome holds at least one record.
SearchOutcome searchParameters(const CalibrationModel& model, const SearchOptions& options,
                               const std::function<void(const std::vector<EvaluationRecord>&, std::size_t)>& progress);

}  // namespace calvora
