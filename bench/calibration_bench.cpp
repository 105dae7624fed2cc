// Speed of a calibration: evaluations per second with one thread and with every core
// (each evaluation a whole run in memory and its comparison with the observations) on
// the twin experiment of the tests (a 6 km reach in 200 m cells, four days, three
// stations, 288 observations) and on the bundled example (2 km in 1 m cells, a day), and
// the whole twin calibration (from starts 35-40 % away, with the sensitivity) on every core.
//
//   build/release/calibration_bench --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include "calibrate/calibration_search.h"
#include "calibrate/twin_reach.h"

namespace calvora {
namespace {

// The twin's files in a temporary folder, which stays the working folder (their folders
// are relative); the benchmark's own console is left alone.
struct Twin {
  Twin() {
    testing::writeTwinExperiment(folder.path(), 0.1, 20270104);
    std::filesystem::current_path(folder.path());
    testing::SilentReporter silent;
    model = std::make_unique<CalibrationModel>("config.xml", "obs.csv", Objective::allObservations,
                                               readCalibratedParameters("params.csv"), PhysicalParameters{}, silent);
  }
  testing::TempFolder folder;
  std::unique_ptr<CalibrationModel> model;
};

Twin& twin() {
  static Twin shared;
  return shared;
}

// The bundled example (2 km in 1 m cells, a day, the made-up loggers of observed.csv),
// read from the examples folder, whose relative folders it names.
struct Example {
  Example() {
    const std::filesystem::path examples = std::filesystem::path(__FILE__).parent_path().parent_path() / "examples";
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(examples);
    testing::SilentReporter silent;
    model = std::make_unique<CalibrationModel>(
        "config_physical.xml", "observed.csv", Objective::allObservations,
        parseCalibratedParameters("name,lower,upper,start\nroughness_factor,0.5,2,1\nwind_function_a,0.1,1.5,0.54\n",
                                  "parameters"),
        PhysicalParameters{}, silent);
    std::filesystem::current_path(previous);
  }
  std::unique_ptr<CalibrationModel> model;
};

int allCores() { return static_cast<int>(std::max(1u, std::thread::hardware_concurrency())); }

// Evaluations of distinct value sets in `threads` threads (0: every core), 4 per thread
// and iteration.
void evaluations(benchmark::State& bench, const CalibrationModel& model, const Series& values) {
  const int threads = bench.range(0) == 0 ? allCores() : static_cast<int>(bench.range(0));
  const int perThread = 4;
  int round = 0;
  for (auto _ : bench) {
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t) {
      pool.emplace_back([&model, &values, t, round, perThread] {
        for (int k = 0; k < perThread; ++k) {
          const double shift = 0.001 * (round * 1000 + t * perThread + k);
          Series point = values;
          point[0] += shift;
          benchmark::DoNotOptimize(model.evaluate(point).rmse);
        }
      });
    }
    for (std::thread& thread : pool) thread.join();
    ++round;
  }
  bench.counters["threads"] = threads;
  bench.counters["evaluations/s"] =
      benchmark::Counter(static_cast<double>(threads * perThread), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_TwinEvaluations(benchmark::State& bench) { evaluations(bench, *twin().model, {1.0, 0.5, 0.5}); }
BENCHMARK(BM_TwinEvaluations)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ExampleEvaluations(benchmark::State& bench) {
  static const Example example;
  evaluations(bench, *example.model, {1.0, 0.54});
}
BENCHMARK(BM_ExampleEvaluations)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

// The whole twin calibration with every core.
void BM_TwinCalibration(benchmark::State& bench) {
  const CalibrationModel& model = *twin().model;
  SearchOptions options;
  options.jobs = allCores();
  std::size_t evaluations = 0;
  for (auto _ : bench) {
    evaluations = searchParameters(model, options, [](const auto&, std::size_t) {}).records.size();
  }
  bench.counters["evaluations"] = static_cast<double>(evaluations);
  bench.counters["jobs"] = options.jobs;
}
BENCHMARK(BM_TwinCalibration)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

}  // namespace
}  // namespace calvora

BENCHMARK_MAIN();
