// Speed of what a run writes: the number text of the result files, whole result files
// (bytes per second), and a progress line of the time loops against its parts, one
// open-append-close of the run log and one console line.
//
//   build/release/output_speed_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>

#include "app/console_log_reporter.h"
#include "base/number_format.h"
#include "base/result_file.h"
#include "base/run_log.h"
#include "base/series.h"
#include "schemes/progress_line.h"

namespace calvora {
namespace {

namespace fs = std::filesystem;

// A scratch working folder; the console goes to a file in it, as with `calvora > file`.
class ScratchFolder {
 public:
  ScratchFolder() : previous_(fs::current_path()) {
    std::string pattern = (fs::temp_directory_path() / "calvora-bench-XXXXXX").string();
    folder_ = mkdtemp(pattern.data());
    fs::current_path(folder_);
    console_.open(folder_ / "console.txt");
    saved_ = std::cout.rdbuf(console_.rdbuf());
  }
  ~ScratchFolder() {
    std::cout.rdbuf(saved_);
    console_.close();
    fs::current_path(previous_);
    fs::remove_all(folder_);
  }
  const fs::path& path() const { return folder_; }

 private:
  fs::path previous_, folder_;
  std::ofstream console_;
  std::streambuf* saved_ = nullptr;
};

// Values of the kind the result files hold: temperatures and fluxes, some near zero.
Matrix resultLikeMatrix(std::size_t rows, std::size_t columns) {
  std::mt19937_64 random(11);
  std::normal_distribution<double> temperature(15.0, 3.0), flux(50.0, 300.0);
  Matrix m(rows, Series(columns));
  for (std::size_t r = 0; r < rows; ++r) {
    for (std::size_t c = 0; c < columns; ++c) m[r][c] = (r + c) % 2 == 0 ? temperature(random) : flux(random);
  }
  return m;
}

void BM_FormatNumber(benchmark::State& bench) {
  const Matrix m = resultLikeMatrix(1, 4096);
  char text[32];
  std::size_t k = 0;
  for (auto _ : bench) {
    benchmark::DoNotOptimize(formatNumber(m[0][k++ & 4095], text));
    benchmark::ClobberMemory();
  }
  bench.counters["values/s"] = benchmark::Counter(1.0, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_FormatNumber);

// A result file of 2000 nodes and 1440 columns, the size of the Runge-Kutta example's.
void BM_WriteResultFile(benchmark::State& bench) {
  ScratchFolder folder;
  const Matrix source = resultLikeMatrix(2000, 1440);
  Matrix matrix = source;
  ConsoleLogReporter reporter;  // the program's: the console flush and the log line are part of a file
  for (auto _ : bench) writeResultFile(2000, 1440, matrix, "Bench", folder.path().string(), reporter);
  const auto bytes = static_cast<double>(fs::file_size(folder.path() / "2D_Bench.csv"));
  bench.counters["bytes/s"] = benchmark::Counter(bytes, benchmark::Counter::kIsIterationInvariantRate,
                                                 benchmark::Counter::OneK::kIs1024);
}
BENCHMARK(BM_WriteResultFile)->Unit(benchmark::kMillisecond)->UseRealTime();

constexpr const char* kLine = "17279 time step out of 17280 completed.";

void BM_OpenAppendCloseOfTheLog(benchmark::State& bench) {
  ScratchFolder folder;
  startRunLog();
  for (auto _ : bench) appendLogLine(kLine);
}
BENCHMARK(BM_OpenAppendCloseOfTheLog);

void BM_ConsoleLine(benchmark::State& bench) {
  ScratchFolder folder;
  for (auto _ : bench) std::cout << kLine << '\n';
}
BENCHMARK(BM_ConsoleLine);

// Both parts together: the least a progress line can cost.
void BM_LogAndConsoleLine(benchmark::State& bench) {
  ScratchFolder folder;
  startRunLog();
  for (auto _ : bench) {
    std::cout << kLine << '\n';
    appendLogLine(kLine);
  }
}
BENCHMARK(BM_LogAndConsoleLine);

// The progress line as the time loops write it.
void BM_ProgressLine(benchmark::State& bench) {
  ScratchFolder folder;
  startRunLog();
  ConsoleLogReporter reporter;
  int32_t step = 0;
  for (auto _ : bench) reportProgress(reporter, step++ % 17280, 17280);
}
BENCHMARK(BM_ProgressLine);

}  // namespace
}  // namespace calvora

BENCHMARK_MAIN();
