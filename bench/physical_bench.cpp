// Speed of the physical scheme (methodology 4) on the example reach, 2000 nodes x 24
// hours: the transport's kernels alone (node-sub-steps per second: one advection
// sub-step and one dispersion step per cell), the scheme on the loaded inputs, and the
// whole run as the program makes it (sun, scheme, ten result files) beside the
// Crank-Nicolson run of the same reach.
//
//   build/release/physical_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/console_log_reporter.h"
#include "app/run_simulation.h"
#include "base/reporter.h"
#include "inputs/model_inputs.h"
#include "physical/physical_scheme.h"
#include "physical/transport.h"
#include "quiet_folder.h"
#include "sun/solar_position.h"
#include "support/physical_scheme_run.h"
#include "support/recording_reporter.h"

namespace calvora {
namespace {

namespace fs = std::filesystem;

const fs::path kExamples = fs::path(__FILE__).parent_path().parent_path() / "examples";

using bench::QuietFolder;

using testing::SilentReporter;

// The example configuration with its input folder made absolute and its results in out/.
std::string exampleConfig(const char* name, const char* inputFolder) {
  std::ifstream in(kExamples / name);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string from = std::string("folder=\"") + inputFolder + "\"";
  text.replace(text.find(from), from.size(), "folder=\"" + (kExamples / inputFolder).string() + "\"");
  const std::size_t outputs = text.find("<Outputs folder=\"") + 17;
  text.replace(outputs, text.find('"', outputs) - outputs, "out");
  return text;
}

struct LoadedRun {
  LoadedRun(const char* config, const char* inputFolder) {
    std::ofstream(quiet.path() / "config.xml") << exampleConfig(config, inputFolder);
    inputs = std::make_unique<ModelInputs>(readModelInputs(ConfigFile((quiet.path() / "config.xml").string()), reporter));
  }
  QuietFolder quiet;
  ConsoleLogReporter reporter;  // the program's: the console and log writes are part of a run
  std::unique_ptr<ModelInputs> inputs;
};

void BM_PhysicalTransportKernels(benchmark::State& bench) {
  // 2000 cells of the example's size: areas 2.7 to 7.9 m2, discharge 1.2 to 1.75 m3/s,
  // sub-steps at Courant 0.9 of the fastest cell.
  const auto n = static_cast<std::size_t>(bench.range(0));
  std::vector<double> faces(n + 1), volume(n), weight(n), source(n, 1e-4), loss(n, 0.0), rate(n, 1e-6);
  std::vector<double> temperature(n + 2), flux(n + 1), lossHeat(n, 0.0), exchange(n + 1);
  faces[0] = 1.2;
  double dt = 1e9;
  for (std::size_t i = 0; i < n; ++i) {
    volume[i] = 2.7 + 5.2 * static_cast<double>(i) / static_cast<double>(n);
    faces[i + 1] = faces[i] + 0.55 / n - rate[i];
    dt = std::min(dt, 0.9 * volume[i] / faces[i + 1]);
    exchange[i] = volume[i] * 1.5;
    temperature[i + 1] = 14.0 + std::sin(0.01 * i);
  }
  for (std::size_t i = 0; i < n; ++i) weight[i] = 0.5 * (1.0 - faces[i + 1] * dt / volume[i]);
  AdvectionInterval interval{n, dt, faces.data(), weight.data(), source.data(), loss.data(), rate.data(), 15.0, false};
  AdvectionState state{temperature.data(), volume.data(), flux.data(), lossHeat.data(), 0.0};
  const DispersionSystem dispersion = factoriseDispersion(n, dt, exchange.data(), volume.data());
  DispersionScratch scratch;
  for (auto _ : bench) {
    benchmark::DoNotOptimize(advectAndDisperse(interval, state, dispersion, 15.0, scratch));
  }
  bench.counters["node-sub-steps/s"] =
      benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_PhysicalTransportKernels)->Arg(2000)->Arg(20000)->Unit(benchmark::kMicrosecond);

// The scheme on the loaded inputs, the sun computed once: node-sub-steps per second of
// the whole scheme (transport, hydraulics and the fluxes every 60 s).
void BM_PhysicalSchemeExample(benchmark::State& bench) {
  LoadedRun run("config_physical.xml", "in_physical");
  SolarPosition sun(*run.inputs);
  for (int32_t row = 0; row < run.inputs->weather.rowCount; ++row) computeSolarPosition(sun, row);
  SilentReporter reporter;
  int64_t substeps = 0;
  for (auto _ : bench) {
    substeps = testing::runSchemeOn(*run.inputs, sun, PhysicalSettings{}, reporter, reporter).totals.nodeSubsteps;
    run.quiet.clearConsole();
  }
  bench.counters["node-sub-steps"] = static_cast<double>(substeps);
  bench.counters["node-sub-steps/s"] =
      benchmark::Counter(static_cast<double>(substeps), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_PhysicalSchemeExample)->Unit(benchmark::kMillisecond)->UseRealTime();

// Whole runs as the program makes them (inputs read once, outside the timing).
void wholeRun(benchmark::State& bench, const char* config, const char* inputFolder) {
  LoadedRun run(config, inputFolder);
  for (auto _ : bench) {
    runSimulation(*run.inputs, run.reporter);
    run.quiet.clearConsole();
  }
}

void BM_PhysicalExampleWholeRun(benchmark::State& bench) { wholeRun(bench, "config_physical.xml", "in_physical"); }
BENCHMARK(BM_PhysicalExampleWholeRun)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CrankNicolsonExampleWholeRun(benchmark::State& bench) { wholeRun(bench, "config.xml", "in"); }
BENCHMARK(BM_CrankNicolsonExampleWholeRun)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace calvora

BENCHMARK_MAIN();
