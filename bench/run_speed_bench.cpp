// Speed of whole runs of the example reach, as the program makes them: solar position,
// set-up, fluxes, scheme and result files (the inputs are read once, outside the
// timing). Reports node-steps per second for each scheme, the cost per node-step from
// 250 to 5000 nodes, the Crank-Nicolson run against the dense elimination of its 1440
// systems, and the explicit scheme with and without its progress lines.
//
//   build/release/run_speed_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/console_log_reporter.h"
#include "app/large_pages.h"
#include "app/run_simulation.h"
#include "base/truncation.h"
#include "fluxes/sky_view.h"
#include "inputs/model_inputs.h"
#include "model/scheme_inputs.h"
#include "model/setup.h"
#include "quiet_folder.h"
#include "schemes/explicit_scheme.h"
#include "schemes/progress_line.h"
#include "schemes/solver.h"
#include "schemes/tridiagonal.h"
#include "sun/solar_position.h"
#include "sun/terrain_grid.h"
#include "support/dense_elimination.h"

namespace calvora {
namespace {

namespace fs = std::filesystem;

const fs::path kExamples = fs::path(__FILE__).parent_path().parent_path() / "examples";

using bench::QuietFolder;

// The example's configuration with the given inputs, scheme, node count and steps.
std::string exampleConfig(const fs::path& inputFolder, int methodology, int nodes, int steps) {
  return "<Calvora>\n  <Inputs folder=\"" + inputFolder.string() +
         "\"/>\n  <Outputs folder=\"out\"/>\n"
         "  <Temporal_Domain start=\"20260715\" end=\"20260715\" unused=\"0\" startHour=\"0\" shadingMethod=\"1\""
         " initialTemperature=\"14.0\" shadowOffset=\"0.1\" roughness=\"0.035\" extinctionPath=\"8.0\"/>\n"
         "  <Shading_inputs latitude=\"47.2\" longitude=\"8.3\" unused1=\"0\" unused2=\"0\" timeZone=\"1\" nodes=\"" +
         std::to_string(nodes) + "\" methodology=\"" + std::to_string(methodology) +
         "\" unused3=\"0\" timeSteps=\"" + std::to_string(steps) +
         "\" sensibleHeat=\"1\"/>\n  <Unsteady_inputs distanceStep=\"100\" timeStep=\"5\"/>\n</Calvora>\n";
}

// The example reach stretched to length metres: every distance of the five reach files
// scaled, everything else as it is. Written into folder.
void writeStretchedReach(const fs::path& source, const fs::path& folder, double length) {
  fs::create_directories(folder);
  for (const auto& entry : fs::directory_iterator(source)) fs::copy_file(entry.path(), folder / entry.path().filename());
  const double factor = length / 2000.0;
  for (const char* name : {"Morphology.dat", "BedData.dat", "Shading.dat", "ShadingPercent.dat", "GW_Discharge.dat"}) {
    std::ifstream in(source / name);
    std::ostringstream out;
    std::string line;
    bool header = true;
    while (std::getline(in, line)) {
      if (!header && !line.empty()) {
        const std::size_t first = line.find(',');
        const std::size_t second = line.find(',', first + 1);
        const double distance = std::stod(line.substr(first + 1, second - first - 1)) * factor;
        char text[32];
        std::snprintf(text, sizeof text, "%.6g", distance);
        line = line.substr(0, first + 1) + text + line.substr(second);
      }
      header = false;
      out << line << '\n';
    }
    std::ofstream(folder / name) << out.str();
  }
}

struct LoadedRun {
  explicit LoadedRun(const std::string& config) {
    std::ofstream(quiet.path() / "config.xml") << config;
    inputs = std::make_unique<ModelInputs>(readModelInputs(ConfigFile((quiet.path() / "config.xml").string()), reporter));
  }
  void run() {
    runSimulation(*inputs, reporter);
    quiet.clearConsole();
  }
  QuietFolder quiet;
  ConsoleLogReporter reporter;  // the program's: the console and log writes are part of a run
  std::unique_ptr<ModelInputs> inputs;
};

double seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void wholeRun(benchmark::State& bench, const fs::path& inputs, int methodology, int nodes, int steps) {
  LoadedRun run(exampleConfig(inputs, methodology, nodes, steps));
  for (auto _ : bench) run.run();
  const double nodeSteps = static_cast<double>(nodes) * (steps - 1);
  bench.counters["node-steps/s"] = benchmark::Counter(nodeSteps, benchmark::Counter::kIsIterationInvariantRate);
  bench.counters["per_node-step"] =
      benchmark::Counter(nodeSteps, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_CrankNicolsonExample24Steps(benchmark::State& bench) { wholeRun(bench, kExamples / "in", 1, 2000, 24); }
BENCHMARK(BM_CrankNicolsonExample24Steps)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CrankNicolsonExample1440Steps(benchmark::State& bench) {
  wholeRun(bench, kExamples / "in_minutely", 1, 2000, 1440);
}
BENCHMARK(BM_CrankNicolsonExample1440Steps)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_RungeKuttaExample1440Steps(benchmark::State& bench) {
  wholeRun(bench, kExamples / "in_minutely", 3, 2000, 1440);
}
BENCHMARK(BM_RungeKuttaExample1440Steps)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// The example reach stretched to one metre per node, 1440 minutely steps.
void nodeCurve(benchmark::State& bench, int methodology) {
  const int nodes = static_cast<int>(bench.range(0));
  QuietFolder reach;
  writeStretchedReach(kExamples / "in_minutely", reach.path() / "in", nodes);
  wholeRun(bench, reach.path() / "in", methodology, nodes, 1440);
}

void BM_CrankNicolsonNodeCurve(benchmark::State& bench) { nodeCurve(bench, 1); }
BENCHMARK(BM_CrankNicolsonNodeCurve)
    ->Arg(250)->Arg(500)->Arg(1000)->Arg(2000)->Arg(5000)
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_RungeKuttaNodeCurve(benchmark::State& bench) { nodeCurve(bench, 3); }
BENCHMARK(BM_RungeKuttaNodeCurve)
    ->Arg(250)->Arg(500)->Arg(1000)->Arg(2000)->Arg(5000)
    ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// A Crank-Nicolson system of n nodes in the dense form the legacy algorithm solved:
// courant numbers of either size, so that rows are exchanged as in real runs.
Matrix denseCrankNicolsonSystem(std::size_t n) {
  Matrix m(n, Series(n + 1, 0.0));
  for (std::size_t r = 0; r < n; ++r) {
    const double up = 0.05 + 1.4 * static_cast<double>((r * 7919) % 1000) / 1000.0;
    const double down = 0.05 + 1.4 * static_cast<double>((r * 104729) % 1000) / 1000.0;
    if (r > 0) m[r][r - 1] = -up;
    m[r][r] = (up + 1.0) - down;
    if (r + 1 < n) m[r][r + 1] = down;
    m[r][n] = 10.0 + static_cast<double>(r % 10);
  }
  return m;
}

// The whole Crank-Nicolson run of 2000 nodes and 1440 steps against the dense
// elimination alone of its 1440 systems, timed on a few systems and scaled, in one run.
void BM_CrankNicolsonAgainstDenseElimination(benchmark::State& bench) {
  const int nodes = 2000, steps = 1440, denseSystems = static_cast<int>(bench.range(0));
  LoadedRun run(exampleConfig(kExamples / "in_minutely", 1, nodes, steps));
  double runSeconds = 0.0, denseSeconds = 0.0;
  for (auto _ : bench) {
    auto start = std::chrono::steady_clock::now();
    run.run();
    runSeconds = seconds(start);
    for (int k = 0; k < denseSystems; ++k) {
      Matrix system = denseCrankNicolsonSystem(nodes);
      start = std::chrono::steady_clock::now();
      benchmark::DoNotOptimize(testing::referenceElimination(std::move(system)).data());
      denseSeconds += seconds(start);
    }
  }
  const double densePerSystem = denseSeconds / denseSystems / static_cast<double>(bench.iterations());
  bench.counters["run_s"] = runSeconds;
  bench.counters["dense_s/system"] = densePerSystem;
  bench.counters["dense_1439_systems_s"] = densePerSystem * (steps - 1);
  bench.counters["speed-up"] = densePerSystem * (steps - 1) / runSeconds;
}
BENCHMARK(BM_CrankNicolsonAgainstDenseElimination)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(1);

// The explicit example: unsteady node-steps per second of the whole run and of the
// solver alone (set-up and scheme, no result files), each also less the cost of its
// 17280 progress lines, measured in the same folder just before.
void BM_ExplicitExample(benchmark::State& bench) {
  LoadedRun run(exampleConfig(kExamples / "in", 2, 2000, 24));
  const int32_t steps = 24 * 720;
  const double unsteadyNodeSteps = (2000 / 100 + 1) * static_cast<double>(steps);
  double progressSeconds = 0.0, runSeconds = 0.0, solverSeconds = 0.0;
  for (auto _ : bench) {
    auto start = std::chrono::steady_clock::now();
    for (int32_t step = 0; step < steps; ++step) reportProgress(run.reporter, step, steps);
    progressSeconds = seconds(start);
    run.quiet.clearConsole();

    start = std::chrono::steady_clock::now();
    run.run();
    runSeconds = seconds(start);

    SolarPosition sun(*run.inputs);
    for (int32_t row = 0; row < run.inputs->weather.rowCount; ++row) computeSolarPosition(sun, row);
    const TerrainGrid terrain(run.inputs->dem, run.reporter);
    start = std::chrono::steady_clock::now();
    runSolver(*run.inputs, sun, terrain, readRunSettings(run.inputs->config), run.reporter);
    solverSeconds = seconds(start);
    run.quiet.clearConsole();
  }
  bench.counters["run_s"] = runSeconds;
  bench.counters["solver_s"] = solverSeconds;
  bench.counters["progress_lines_s"] = progressSeconds;
  bench.counters["run_node-steps/s"] = unsteadyNodeSteps / runSeconds;
  bench.counters["run_less_lines_node-steps/s"] = unsteadyNodeSteps / (runSeconds - progressSeconds);
  bench.counters["solver_less_lines_node-steps/s"] = unsteadyNodeSteps / (solverSeconds - progressSeconds);
}
BENCHMARK(BM_ExplicitExample)->Unit(benchmark::kMillisecond)->Iterations(1);

// The explicit scheme alone (sizing its state and results, routing, fluxes, temperature
// steps, sampling and progress lines): the set-up and what the method choice does
// before the scheme, outside the timing.
void BM_ExplicitSchemeAlone(benchmark::State& bench) {
  LoadedRun run(exampleConfig(kExamples / "in", 2, 2000, 24));
  const ConfigFile& config = run.inputs->config;
  const int32_t steps = 24 * 720;
  const double unsteadyNodeSteps = (2000 / 100 + 1) * static_cast<double>(steps);
  double schemeSeconds = 0.0, progressSeconds = 0.0;
  for (auto _ : bench) {
    auto start = std::chrono::steady_clock::now();
    for (int32_t step = 0; step < steps; ++step) reportProgress(run.reporter, step, steps);
    progressSeconds = seconds(start);

    SolarPosition sun(*run.inputs);
    for (int32_t row = 0; row < run.inputs->weather.rowCount; ++row) computeSolarPosition(sun, row);
    const TerrainGrid terrain(run.inputs->dem, run.reporter);
    const RunSettings runSettings = readRunSettings(config);
    const ModelSetup setup = runSetup(*run.inputs, sun, runSettings, run.reporter);
    const FluxOptions flux = fluxOptions(config, runSettings);
    const BankViews banks = bankViews(setup.reach.shading, setup.grid.nodeCount);
    const SchemeInputs in{setup.grid, setup.reach, setup.forcing, setup.unsteadySpacing, &*setup.unsteady,
                          banks,      terrain,     flux};
    const SchemeSettings settings{config.startHour(), config.initialWaterTemperature(),
                                  truncateToInt32(60.0 / setup.unsteadySpacing.timeStep)};
    start = std::chrono::steady_clock::now();
    const ExplicitResults results = runExplicitScheme(in, settings, run.reporter);
    benchmark::DoNotOptimize(results.hourlyTemperature.data());
    schemeSeconds = seconds(start);
    run.quiet.clearConsole();
  }
  bench.counters["scheme_s"] = schemeSeconds;
  bench.counters["progress_lines_s"] = progressSeconds;
  bench.counters["scheme_node-steps/s"] = unsteadyNodeSteps / schemeSeconds;
  bench.counters["scheme_less_lines_node-steps/s"] = unsteadyNodeSteps / (schemeSeconds - progressSeconds);
}
BENCHMARK(BM_ExplicitSchemeAlone)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace calvora

// As the program does, before anything large is allocated.
int main(int argc, char** argv) {
  calvora::adviseLargePagesForHeap();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
