#include "calibrate/calibration_search.h"

#include <nlopt.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <thread>

#include "base/number_format.h"

namespace calvora {

namespace {

// What NLopt sees of a failed run: far worse than any fit, but finite (the local methods
// build models of the objective from the values they see).
constexpr double kFailedObjective = 1e6;

using Clock = std::chrono::steady_clock;

// Every evaluation of the search, shared by its threads: runs each value set once
// (a second request waits for the first), records it, keeps the best and the budget.
class Ledger {
 public:
  Ledger(const CalibrationModel& model, const SearchOptions& options,
         const std::function<void(const std::vector<EvaluationRecord>&, std::size_t)>& progress)
      : model_(model), options_(options), progress_(progress), started_(Clock::now()) {}

  // The objective at values (infinite for a failed run); nothing when the budget, the time
  // or a stop request ends the search first. limit: the evaluations this phase may reach.
  std::optional<double> objective(const Series& values, Phase phase, int64_t limit) {
    {
      std::unique_lock lock(mutex_);
      while (true) {
        if (const auto known = known_.find(values); known != known_.end()) return records_[known->second].evaluation.rmse;
        if (!pending_.contains(values)) break;
        settled_.wait(lock);
      }
      if (phase != Phase::start && stoppedFor(limit)) return std::nullopt;  // the start always runs
      pending_.insert(values);
      ++begun_;
    }
    Evaluation evaluation = model_.evaluate(values);
    std::lock_guard lock(mutex_);
    pending_.erase(values);
    EvaluationRecord record;
    record.number = static_cast<int64_t>(records_.size()) + 1;
    record.phase = phase;
    record.evaluation = std::move(evaluation);
    records_.push_back(std::move(record));
    known_[values] = records_.size() - 1;
    if (records_.back().evaluation.rmse < records_[best_].evaluation.rmse) best_ = records_.size() - 1;
    progress_(records_, best_);
    settled_.notify_all();
    return records_.back().evaluation.rmse;
  }

  // True once the search must end before limit evaluations; says why in ending_.
  bool stoppedFor(int64_t limit) {
    if (options_.stopRequested()) {
      interrupted_ = true;
      return true;
    }
    if (begun_ >= limit) {
      budgetSpent_ = true;
      return true;
    }
    if (options_.maxSeconds > 0.0 &&
        std::chrono::duration<double>(Clock::now() - started_).count() >= options_.maxSeconds) {
      timeUp_ = true;
      return true;
    }
    return false;
  }

  SearchOutcome outcome() {
    std::lock_guard lock(mutex_);
    SearchOutcome outcome;
    outcome.records = records_;
    outcome.best = best_;
    outcome.stopped = interrupted_;
    if (interrupted_) {
      outcome.ending = "stopped on request after " + std::to_string(records_.size()) + " evaluations";
    } else if (budgetSpent_) {
      outcome.ending = "ended at the evaluation limit (" + std::to_string(options_.maxEvaluations) + ")";
    } else if (timeUp_) {
      outcome.ending = "ended at the time limit (" + numberText(options_.maxSeconds) + " s)";
    } else {
      outcome.ending = "converged";
    }
    return outcome;
  }

  bool ended() {
    std::lock_guard lock(mutex_);
    return interrupted_ || timeUp_;
  }

  Series bestValues() {
    std::lock_guard lock(mutex_);
    return records_[best_].evaluation.values;
  }

  double bestRmse() {
    std::lock_guard lock(mutex_);
    return records_[best_].evaluation.rmse;
  }

 private:
  const CalibrationModel& model_;
  const SearchOptions& options_;
  const std::function<void(const std::vector<EvaluationRecord>&, std::size_t)>& progress_;
  const Clock::time_point started_;
  std::mutex mutex_;
  std::condition_variable settled_;
  std::map<Series, std::size_t> known_;
  std::set<Series> pending_;
  std::vector<EvaluationRecord> records_;
  std::size_t best_ = 0;
  int64_t begun_ = 0;
  bool interrupted_ = false, budgetSpent_ = false, timeUp_ = false;
};

// The search works on each parameter's bounds scaled to 0 .. 1.
Series unscaled(const std::vector<CalibratedParameter>& parameters, const double* u) {
  Series values(parameters.size());
  for (std::size_t k = 0; k < parameters.size(); ++k) {
    const CalibratedParameter& p = parameters[k];
    values[k] = std::clamp(p.lower + std::clamp(u[k], 0.0, 1.0) * (p.upper - p.lower), p.lower, p.upper);
  }
  return values;
}

std::vector<double> scaled(const std::vector<CalibratedParameter>& parameters, const Series& values) {
  std::vector<double> u(parameters.size());
  for (std::size_t k = 0; k < parameters.size(); ++k) {
    u[k] = (values[k] - parameters[k].lower) / (parameters[k].upper - parameters[k].lower);
  }
  return u;
}

// Runs work(i) for i in 0 .. count - 1 in up to jobs threads.
template <typename Work>
void inParallel(std::size_t count, int jobs, const Work& work) {
  std::atomic<std::size_t> next{0};
  const auto worker = [&] {
    for (std::size_t i = next++; i < count; i = next++) work(i);
  };
  const std::size_t threads = std::min<std::size_t>(count, static_cast<std::size_t>(std::max(1, jobs)));
  std::vector<std::thread> pool;
  for (std::size_t t = 1; t < threads; ++t) pool.emplace_back(worker);
  worker();
  for (std::thread& thread : pool) thread.join();
}

// count points of a Latin hypercube in 0 .. 1 per parameter: each parameter's range cut
// into count strata, one point in each, the strata of the parameters paired at random.
std::vector<std::vector<double>> latinHypercube(std::size_t dimensions, std::size_t count, uint64_t seed) {
  std::mt19937_64 random(seed);
  std::uniform_real_distribution<double> within(0.0, 1.0);
  std::vector<std::vector<double>> points(count, std::vector<double>(dimensions));
  std::vector<std::size_t> strata(count);
  for (std::size_t k = 0; k < dimensions; ++k) {
    for (std::size_t i = 0; i < count; ++i) strata[i] = i;
    std::shuffle(strata.begin(), strata.end(), random);
    for (std::size_t i = 0; i < count; ++i) {
      points[i][k] = (static_cast<double>(strata[i]) + within(random)) / static_cast<double>(count);
    }
  }
  return points;
}

struct LocalContext {
  const std::vector<CalibratedParameter>* parameters;
  Ledger* ledger;
  int64_t limit;
};

double localObjective(unsigned, const double* u, double*, void* data) {
  const LocalContext& context = *static_cast<const LocalContext*>(data);
  const std::optional<double> value = context.ledger->objective(unscaled(*context.parameters, u), Phase::local,
                                                                context.limit);
  if (!value) throw nlopt::forced_stop();
  return std::isfinite(*value) ? *value : kFailedObjective;
}

// BOBYQA's first points: the start u0, then u0 + step and u0 - step along each parameter
// in turn (for a parameter farther than the step from both bounds; nearer, the method
// moves u0 first). Evaluated side by side before the method asks for them one at a time.
std::vector<Series> bobyqaFirstPoints(const std::vector<CalibratedParameter>& parameters, const std::vector<double>& u0,
                                      double step) {
  std::vector<Series> points = {unscaled(parameters, u0.data())};
  for (const double sign : {1.0, -1.0}) {
    for (std::size_t k = 0; k < u0.size(); ++k) {
      if (!(u0[k] - step > 0.0 && u0[k] + step < 1.0)) continue;
      std::vector<double> u = u0;
      u[k] += sign * step;
      points.push_back(unscaled(parameters, u.data()));
    }
  }
  return points;
}

// jobs: the threads that may evaluate BOBYQA's first points side by side (1: none ahead).
void localSearch(const CalibrationModel& model, const SearchOptions& options, Ledger& ledger, int64_t limit,
                 const Series& start, int jobs) {
  const std::vector<CalibratedParameter>& parameters = model.parameters();
  const unsigned n = static_cast<unsigned>(parameters.size());
  nlopt::opt opt(options.method == LocalMethod::bobyqa ? nlopt::LN_BOBYQA : nlopt::LN_NELDERMEAD, n);
  opt.set_lower_bounds(std::vector<double>(n, 0.0));
  opt.set_upper_bounds(std::vector<double>(n, 1.0));
  LocalContext context{&parameters, &ledger, limit};
  opt.set_min_objective(localObjective, &context);
  opt.set_ftol_rel(options.relativeTolerance);
  opt.set_xtol_abs(std::vector<double>(n, options.relativeTolerance));
  std::vector<double> u = scaled(parameters, start);
  constexpr double kFirstStep = 0.1;  // a tenth of each range
  opt.set_initial_step(std::vector<double>(n, kFirstStep));
  if (options.method == LocalMethod::bobyqa && jobs > 1) {
    const std::vector<Series> first = bobyqaFirstPoints(parameters, u, kFirstStep);
    inParallel(first.size(), jobs, [&](std::size_t i) { ledger.objective(first[i], Phase::local, limit); });
  }
  double value = 0.0;
  try {
    opt.optimize(u, value);
  } catch (const nlopt::forced_stop&) {
  } catch (const nlopt::roundoff_limited&) {
  }
}

}  // namespace

const char* phaseName(Phase phase) {
  switch (phase) {
    case Phase::start: return "start";
    case Phase::sample: return "sample";
    case Phase::local: return "local";
    case Phase::sensitivity: return "sensitivity";
  }
  return "";
}

SearchOutcome searchParameters(const CalibrationModel& model, const SearchOptions& options,
                               const std::function<void(const std::vector<EvaluationRecord>&, std::size_t)>& progress) {
  const std::vector<CalibratedParameter>& parameters = model.parameters();
  const std::size_t n = parameters.size();
  const auto sensitivityRuns = static_cast<int64_t>(2 * n);
  // The search leaves room for the sensitivity within the limit.
  const int64_t searchLimit =
      std::max<int64_t>(1, options.maxEvaluations - (options.maxEvaluations > 2 * sensitivityRuns ? sensitivityRuns : 0));
  Ledger ledger(model, options, progress);

  // The start values first: every later phase compares with them.
  const Series start = startValues(parameters);
  std::vector<Series> sample;
  for (const std::vector<double>& u : latinHypercube(n, static_cast<std::size_t>(std::max(0, options.samplePoints)),
                                                     options.seed)) {
    sample.push_back(unscaled(parameters, u.data()));
  }
  ledger.objective(start, Phase::start, searchLimit);
  inParallel(sample.size(), options.jobs,
             [&](std::size_t i) { ledger.objective(sample[i], Phase::sample, searchLimit); });

  // Local searches from the start alone, or from the best points of start and sample.
  std::vector<std::pair<double, Series>> candidates = {{0.0, start}};
  if (!sample.empty()) {
    candidates.clear();
    for (const Series& point : sample) candidates.emplace_back(0.0, point);
    candidates.emplace_back(0.0, start);
    for (auto& [rmse, point] : candidates) rmse = ledger.objective(point, Phase::sample, searchLimit).value_or(INFINITY);
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    candidates.resize(std::min(candidates.size(), static_cast<std::size_t>(std::max(1, options.localSearches))));
  }
  // A single search evaluates its first points side by side; several share the threads.
  const int firstPointJobs = candidates.size() == 1 ? options.jobs : 1;
  inParallel(candidates.size(), options.jobs, [&](std::size_t i) {
    localSearch(model, options, ledger, searchLimit, candidates[i].second, firstPointJobs);
  });

  // The sensitivity at the best point, unless the search was stopped.
  std::vector<Sensitivity> sensitivity;
  if (!ledger.ended()) {
    const Series best = ledger.bestValues();
    std::vector<Series> points;
    for (std::size_t k = 0; k < n; ++k) {
      const CalibratedParameter& p = parameters[k];
      const double step = best[k] != 0.0 ? 0.1 * std::fabs(best[k]) : 0.1 * (p.upper - p.lower);
      Sensitivity s;
      s.parameter = k;
      s.lowerValue = std::max(p.lower, best[k] - step);
      s.upperValue = std::min(p.upper, best[k] + step);
      sensitivity.push_back(s);
      for (const double value : {s.lowerValue, s.upperValue}) {
        Series point = best;
        point[k] = value;
        points.push_back(point);
      }
    }
    std::vector<double> rmse(points.size(), NAN);
    inParallel(points.size(), options.jobs, [&](std::size_t i) {
      rmse[i] = ledger.objective(points[i], Phase::sensitivity, options.maxEvaluations).value_or(NAN);
    });
    for (std::size_t k = 0; k < n; ++k) {
      sensitivity[k].lowerRmse = rmse[2 * k];
      sensitivity[k].upperRmse = rmse[2 * k + 1];
    }
  }
  SearchOutcome outcome = ledger.outcome();
  if (!outcome.stopped) outcome.sensitivity = std::move(sensitivity);
  return outcome;
}

}  // namespace calvora
