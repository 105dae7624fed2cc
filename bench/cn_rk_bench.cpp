// Speed of the fine-grid schemes: one Crank-Nicolson system solved by the banded
// elimination against the dense elimination, and node-steps per second of whole
// Crank-Nicolson and Runge-Kutta runs of the example reach (set-up and real fluxes)
// and of the schemes alone (flux operations that do nothing).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <utility>

#include "app/console_log_reporter.h"
#include "inputs/model_inputs.h"
#include "quiet_folder.h"
#include "schemes/crank_nicolson.h"
#include "schemes/runge_kutta.h"
#include "schemes/solver.h"
#include "schemes/tridiagonal.h"
#include "sun/solar_position.h"
#include "sun/terrain_grid.h"
#include "support/dense_elimination.h"
#include "support/scheme_model.h"

namespace calvora {
namespace {

// Registers the benchmarks with the library, which calls each one with a state whose loop is the
// timed part. The two solve benchmarks build the same seeded system for a given size, so their
// rates compare directly. The example runs write a configuration into a scratch folder, load it
// and fill the sun table before the loop, then repeat terrain set-up and solver. The scheme runs
// skip the loading and fill a small model by hand. Rates count a run of n steps as n - 1 advances.
const std::filesystem::path kExamples = std::filesystem::path(__FILE__).parent_path().parent_path() / "examples";

// Coefficients of a Crank-Nicolson system: Courant numbers of either size, so that
// some rows lose diagonal dominance and exchange rows.
TridiagonalSystem crankNicolsonSystem(std::size_t n) {
  // The fixed seed gives the banded and the dense benchmark identical coefficients for equal n.
  std::mt19937 random(42);
  std::uniform_real_distribution<double> courant(0.05, 1.5), temperature(10.0, 20.0);
  TridiagonalSystem s;
  s.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    const double up = courant(random), down = courant(random);
    s.lower[i] = -up;
    s.upper[i] = down;
    // With up 0.2 and down 1.4 the diagonal is -0.2, smaller in size than either large neighbour,
    // which is what provokes a row exchange.
    s.diagonal[i] = (up + 1.0) - down;
    s.rightHandSide[i] = temperature(random);
  }
  // The last row has no node after it, so its upper coefficient is folded into the diagonal, as if
  // the next node had the same temperature. With up 0.2 and down 1.4 this gives -0.2 + 1.4 = 1.2,
  // that is up + 1. Needs n of at least 1.
  s.diagonal[n - 1] = s.diagonal[n - 1] + s.upper[n - 1];
  return s;
}

void BM_BandedSolve(benchmark::State& bench) {
  const std::size_t n = static_cast<std::size_t>(bench.range(0));
  const TridiagonalSystem s = crankNicolsonSystem(n);
  // Solver and result vector live outside the loop and are reused by each iteration.
  TridiagonalSolver solver;
  Series x(n);
  for (auto _ : bench) {
    solveTridiagonal(s, solver, x);
    benchmark::DoNotOptimize(x.data());
  }
  // The library multiplies n by the iterations and divides by the time: 1000 nodes in 50
  // microseconds read as 20 million nodes/s.
  bench.counters["nodes/s"] = benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_BandedSolve)->Arg(250)->Arg(1000)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_DenseSolve(benchmark::State& bench) {
  const std::size_t n = static_cast<std::size_t>(bench.range(0));
  const TridiagonalSystem s = crankNicolsonSystem(n);
  // One row per node, with the right-hand side in the extra column n.
  Matrix dense(n, Series(n + 1, 0.0));
  for (auto _ : bench) {
    // Refilling and copying the matrix stay outside the timing, so that the elimination is
    // measured and not its preparation.
    bench.PauseTiming();
    for (std::size_t r = 0; r < n; ++r) {
      std::fill(dense[r].begin(), dense[r].end(), 0.0);
      // The first row's lower and the last row's upper coefficient have no column and are left
      // out; the latter is already in the diagonal.
      if (r > 0) dense[r][r - 1] = s.lower[r];
      dense[r][r] = s.diagonal[r];
      if (r + 1 < n) dense[r][r + 1] = s.upper[r];
      dense[r][n] = s.rightHandSide[r];
    }
    Matrix copy = dense;
    bench.ResumeTiming();
    Series x = testing::referenceElimination(std::move(copy));
    benchmark::DoNotOptimize(x.data());
  }
  bench.counters["nodes/s"] = benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_DenseSolve)->Arg(250)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);

using bench::QuietFolder;  // neither the source tree nor the output get the run's log

std::string exampleConfig(const std::string& inputFolder, int methodology, int steps) {
  return "<Run>\n  <Inputs folder=\"" + (kExamples / inputFolder).string() +
         "\"/>\n  <Outputs folder=\"out\"/>\n"
         "  <Temporal_Domain a=\"20260715\" b=\"20260715\" c=\"0\" d=\"0\" e=\"1\" f=\"14\" g=\"0.1\""
         " h=\"0.035\" i=\"8\"/>\n"
         "  <Shading_inputs a=\"47.2\" b=\"8.3\" c=\"0\" d=\"0\" e=\"1\" f=\"2000\" g=\"" +
         std::to_string(methodology) + "\" h=\"0\" i=\"" + std::to_string(steps) +
         "\" j=\"1\"/>\n  <Unsteady_inputs a=\"100\" b=\"5\"/>\n</Run>\n";
}

// The solver operation (set-up, method choice, scheme) on the example reach; the
// inputs are read once, outside the timing.
void runExample(benchmark::State& bench, const std::string& inputFolder, int methodology, int steps) {
  // Must come before the reporter and the file writes, since it changes the working folder that
  // the relative "out" refers to.
  QuietFolder quiet;
  // The temporary stream closes at the end of this statement, so the file is complete before it is
  // read back.
  std::ofstream(quiet.path() / "config.xml") << exampleConfig(inputFolder, methodology, steps);
  ConsoleLogReporter reporter;
  const ModelInputs inputs = readModelInputs(ConfigFile((quiet.path() / "config.xml").string()), reporter);
  SolarPosition sun(inputs);
  for (int32_t row = 0; row < inputs.weather.rowCount; ++row) computeSolarPosition(sun, row);
  for (auto _ : bench) {
    const TerrainGrid terrain(inputs.dem, reporter);
    const SchemeResults results = runSolver(inputs, sun, terrain, readRunSettings(inputs.config), reporter);
    benchmark::DoNotOptimize(results.fineGrid->waterTemperature.data());
    // Drops the captured console text, which would otherwise grow with each iteration.
    quiet.clearConsole();
  }
  // The 2000 is the node count written in exampleConfig, and the two must change together. With 24
  // steps a run counts 2000 x 23 = 46000 node-steps.
  bench.counters["node-steps/s"] =
      benchmark::Counter(2000.0 * (steps - 1), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_CrankNicolsonExampleRun(benchmark::State& bench) { runExample(bench, "in", 1, 24); }
BENCHMARK(BM_CrankNicolsonExampleRun)->Unit(benchmark::kMillisecond);

void BM_RungeKuttaExampleRun(benchmark::State& bench) { runExample(bench, "in_minutely", 3, 1440); }
// Fixed at two iterations instead of letting the library choose the number.
BENCHMARK(BM_RungeKuttaExampleRun)->Unit(benchmark::kMillisecond)->Iterations(2);

void noShortwave(const SchemeInputs&, int32_t, ShortwaveSides&, Reporter&) {}
void noHeatExchange(const SchemeInputs&, int32_t, const Series&, FineGridFluxes&, Reporter&) {}

// A uniform reach filled by hand: the cost of the schemes' own loops.
void runSchemeAlone(benchmark::State& bench, bool crankNicolson) {
  QuietFolder quiet;
  const int32_t nodes = static_cast<int32_t>(bench.range(0)), steps = 200;
  testing::SchemeModel model;
  model.grid.nodeCount = nodes;
  model.grid.timeStepCount = steps;
  model.reach.geometry.topWidth.assign(nodes, 8.0);
  model.reach.geometry.flowArea.assign(nodes, 4.0);
  model.grid.stepSeconds = 60.0;
  model.reach.flows.volume.assign(nodes, 4.0);
  // One more face than nodes. Each step moves 0.01 x 60 = 0.6 through a volume of 4.0, a Courant
  // number of 0.15.
  model.reach.flows.faceDischargePerStep.assign(nodes + 1, 0.01 * 60.0);
  model.reach.flows.groundwaterInflowPerStep.assign(nodes, 0.0);
  model.reach.bed.groundwaterTemperature.assign(nodes, 11.0);
  model.forcing.upstreamTemperature.assign(steps, 16.0);
  model.forcing.hourOfDay.assign(steps, 10.0);
  const FluxOperations none{noShortwave, noHeatExchange};
  ConsoleLogReporter reporter;
  // The reach starts at 14.0 while 16.0 enters upstream, so the schemes have a temperature front
  // to carry.
  const SchemeSettings settings{0, 14.0, 0};
  for (auto _ : bench) {
    const FineGridResults results = crankNicolson ? runCrankNicolson(model.in(), settings, reporter, none)
                                                  : runRungeKutta(model.in(), settings, reporter, none);
    benchmark::DoNotOptimize(results.waterTemperature.data());
    quiet.clearConsole();
  }
  bench.counters["node-steps/s"] =
      benchmark::Counter(static_cast<double>(nodes) * (steps - 1), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_CrankNicolsonSchemeAlone(benchmark::State& bench) { runSchemeAlone(bench, true); }
BENCHMARK(BM_CrankNicolsonSchemeAlone)->Arg(250)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_RungeKuttaSchemeAlone(benchmark::State& bench) { runSchemeAlone(bench, false); }
BENCHMARK(BM_RungeKuttaSchemeAlone)->Arg(250)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace calvora

BENCHMARK_MAIN();
