// calvora-calibrate: fits parameters of the physical scheme (methodology 4) to measured
// water temperatures and writes the best values and the record of the search.
// Usage: see kUsage. Exit status 0 when the search ended (converged or at a limit) and
// every file was written, 130 when it was interrupted (SIGINT) and the best so far was
// written, 1 when the inputs, the observations or the parameter list cannot be used or a
// file cannot be written, 2 on wrong usage.
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "base/input_error.h"
#include "base/number_format.h"
#include "base/reporter.h"
#include "calibrate/calibrated_parameters.h"
#include "calibrate/calibration_files.h"
#include "calibrate/calibration_model.h"
#include "calibrate/calibration_search.h"
#include "physical/physical_parameter_file.h"

namespace {

using namespace calvora;

const char* const kUsage =
    "Usage: calvora-calibrate CONFIG.xml --observed OBS.csv --parameters PARAMS.csv\n"
    "                         [--jobs N] [--out FOLDER] [options]\n"
    "Fits parameters of the physical scheme (methodology 4) of CONFIG.xml to measured water\n"
    "temperatures. OBS.csv is the observation file of calvora-report --observed (header\n"
    "distance,date,hour,temperature), matched to the run in the same way. PARAMS.csv lists\n"
    "the parameters to fit (header name,lower,upper,start; the names of calvora --help).\n"
    "Each evaluation is a run held in memory; they run side by side in N threads.\n"
    "Options:\n"
    "  --jobs N             evaluations at once (default: one per processor)\n"
    "  --out FOLDER         where the files go (default: calibration)\n"
    "  --objective all|daily-max   RMSE over every observation (default) or of the\n"
    "                       daily maxima per station\n"
    "  --method bobyqa|nelder-mead the local method (default bobyqa)\n"
    "  --global N           a global start: N Latin-hypercube points first, then local\n"
    "                       searches from the best of them and the start (default 0: none;\n"
    "                       at most the evaluation limit and 1000000)\n"
    "  --local-searches N   how many (default 3 with --global, otherwise 1)\n"
    "  --max-evaluations N  at most N runs in all (default 300)\n"
    "  --max-seconds S      stop the search after S seconds (default: no limit)\n"
    "  --tolerance T        relative change that ends a local search (default 1e-6)\n"
    "  --seed N             of the Latin hypercube (default 1)\n"
    "  --set NAME=VALUE     a fixed parameter under the fitted ones (may repeat)\n"
    "Writes to FOLDER: best_parameters.csv (for calvora CONFIG.xml --parameters),\n"
    "evaluations.csv, parameters.csv, fit.csv, fit_start.csv, comparison.csv and\n"
    "sensitivity.csv (the RMSE change for -10 % and +10 % of each parameter at the best\n"
    "point). calvora-report --calibration FOLDER shows them. Ctrl-C stops the search and\n"
    "writes the best values so far.\n";

// Set by the handler, read by every thread of the search: a lock-free atomic is safe for both.
std::atomic<bool> interruptRequested{false};
// Stops the build where the flag would need a lock: a handler that interrupts the thread holding
// it could wait forever.
static_assert(std::atomic<bool>::is_always_lock_free);

// Does no more than set the flag, which the search reads through options.stopRequested; main
// writes the files, since stream calls do not belong in a handler.
void onInterrupt(int) {
  interruptRequested = true;
  std::signal(SIGINT, SIG_DFL);  // a second Ctrl-C ends the program at once
}

// The setup's messages (the readers' warnings and the checks' notes) on the console,
// without the readers' echo of what they read; there is no run log.
class ConsoleReporter : public Reporter {
 public:
  void line(std::string_view text) override { std::cout << text << '\n'; }
  void console(std::string_view) override {}
  void logLine(std::string_view) override {}
  void logText(std::string_view) override {}
  void flush() override { std::cout.flush(); }
};

int usageError(const std::string& message) {
  std::cerr << "calvora-calibrate: " << message << '\n' << kUsage;
  return 2;
}

// The text goes to a neighbouring name first (fit.csv.part for fit.csv) and is renamed once closed
// without error, so an earlier fit.csv is replaced only by a whole file. False carries no reason;
// the caller names the file.
bool writeFile(const std::filesystem::path& path, const std::string& text) {
  const std::filesystem::path temporary = path.string() + ".part";
  std::FILE* file = std::fopen(temporary.c_str(), "wb");
  bool written = file != nullptr && std::fwrite(text.data(), 1, text.size(), file) == text.size();
  // fclose stands before written in the condition so that the file is closed even after a short
  // write; it also reports a full disk that shows only when the buffer is emptied.
  written = file != nullptr && std::fclose(file) == 0 && written;
  std::error_code error;
  if (written) std::filesystem::rename(temporary, path, error);
  if (!written || error) {
    std::filesystem::remove(temporary, error);
    return false;
  }
  return true;
}

// NaN fails the comparison with its own floor, 2.5 differs from its floor 2, and infinity exceeds
// the upper limit. That limit of 1e9 lies below the largest 32-bit int, 2147483647, so main may
// narrow the value to int. On false, value is unchanged.
bool wholeNumber(const std::string& text, long long lowest, long long& value) {
  const std::optional<double> number = parseNumberText(text);
  if (!number || *number != std::floor(*number) || *number < static_cast<double>(lowest) || *number > 1e9) {
    return false;
  }
  value = static_cast<long long>(*number);
  return true;
}

}  // namespace

// Options are read and checked against each other first, so wrong usage ends before a file is read
// or a run made. The work then goes through the model, the start run, the search, a repeat of the
// best run and the files. The --set assignments are parsed in that second part, so an exception
// thrown for one gives status 1, not 2.
int main(int argc, char** argv) {
  std::string configPath, observedPath, parametersPath, outFolder = "calibration";
  std::string objectiveText = "all", methodText = "bobyqa";
  std::vector<std::string> assignments;
  SearchOptions options;
  options.jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  // -1 marks the option as not given; its default depends on --global, which may come later on the
  // command line.
  long long localSearches = -1;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--help" || argument == "-h") {
      std::cout << kUsage;
      return 0;
    }
    if (!argument.starts_with("--")) {
      if (!configPath.empty()) return usageError("only one configuration can be given (" + argument + ").");
      configPath = argument;
      continue;
    }
    std::string name = argument, value;
    // Split at the first equals sign only: --set=NAME=VALUE gives the value NAME=VALUE. In the
    // form --set NAME=VALUE the argument itself has none, so the next one is taken whole and the
    // loop skips it.
    const std::size_t equals = argument.find('=');
    if (equals != std::string::npos) {
      name = argument.substr(0, equals);
      value = argument.substr(equals + 1);
    } else if (i + 1 < argc) {
      value = argv[++i];
    } else {
      return usageError(name + " needs a value.");
    }
    long long number = 0;
    if (name == "--observed") {
      observedPath = value;
    } else if (name == "--parameters") {
      parametersPath = value;
    } else if (name == "--out") {
      outFolder = value;
    } else if (name == "--objective") {
      objectiveText = value;
    } else if (name == "--method") {
      methodText = value;
    } else if (name == "--set") {
      assignments.push_back(value);
    } else if (name == "--jobs" || name == "--global" || name == "--local-searches" || name == "--max-evaluations" ||
               name == "--seed") {
      const long long lowest = name == "--global" || name == "--seed" ? 0 : 1;
      if (!wholeNumber(value, lowest, number)) {
        return usageError(name + " takes a whole number from " + std::to_string(lowest) + ", not \"" + value + "\".");
      }
      if (name == "--jobs") options.jobs = static_cast<int>(number);
      if (name == "--global") options.samplePoints = static_cast<int>(number);
      if (name == "--local-searches") localSearches = number;
      if (name == "--max-evaluations") options.maxEvaluations = static_cast<int>(number);
      if (name == "--seed") options.seed = static_cast<uint64_t>(number);
    } else if (name == "--max-seconds" || name == "--tolerance") {
      // Holds the tolerance as well when that is the option. Testing for not greater than zero
      // also refuses NaN.
      const std::optional<double> seconds = parseNumberText(value);
      if (!seconds || !(*seconds > 0.0) || !std::isfinite(*seconds)) {
        return usageError(name + " takes a positive number, not \"" + value + "\".");
      }
      (name == "--max-seconds" ? options.maxSeconds : options.relativeTolerance) = *seconds;
    } else {
      return usageError("unknown option " + name + ".");
    }
    if (value.empty()) return usageError(name + " needs a value.");
  }
  if (configPath.empty()) return usageError("the configuration of a methodology-4 run is needed.");
  if (observedPath.empty()) return usageError("--observed OBS.csv is needed: the temperatures to fit.");
  if (parametersPath.empty()) return usageError("--parameters PARAMS.csv is needed: the parameters to fit.");
  if (objectiveText != "all" && objectiveText != "daily-max") {
    return usageError("--objective takes all or daily-max, not \"" + objectiveText + "\".");
  }
  if (methodText != "bobyqa" && methodText != "nelder-mead") {
    return usageError("--method takes bobyqa or nelder-mead, not \"" + methodText + "\".");
  }
  // The sample is drawn whole before it runs: points beyond the evaluation limit would
  // never run, and a huge one would not fit in memory.
  constexpr int kMostSamplePoints = 1000000;
  // Checked after the loop, so the order of the two options does not matter. With
  // --max-evaluations 300, --global 500 exceeds min(300, 1000000) = 300 and the message names the
  // evaluation limit; with 2000000 and 1500000 the minimum is 1000000 and it names the sample's.
  if (options.samplePoints > std::min(options.maxEvaluations, kMostSamplePoints)) {
    return usageError("--global " + std::to_string(options.samplePoints) + " asks for more points than " +
                      (options.maxEvaluations < kMostSamplePoints
                           ? "--max-evaluations " + std::to_string(options.maxEvaluations) + " lets run."
                           : std::string("a sample may hold (1000000).")));
  }
  options.method = methodText == "bobyqa" ? LocalMethod::bobyqa : LocalMethod::nelderMead;
  // A number given on the command line is at least 1 and wins; with --global 50 alone the result
  // is 3, with neither option 1.
  options.localSearches = static_cast<int>(localSearches > 0 ? localSearches : (options.samplePoints > 0 ? 3 : 1));
  const Objective objective = objectiveText == "all" ? Objective::allObservations : Objective::dailyMaxima;

  try {
    PhysicalParameters base;
    for (const std::string& assignment : assignments) parseParameterAssignment(assignment, "--set " + assignment, base);
    ConsoleReporter reporter;
    const CalibrationModel model(configPath, observedPath, objective, readCalibratedParameters(parametersPath), base,
                                 reporter);
    const std::vector<CalibratedParameter>& parameters = model.parameters();
    std::error_code folderError;
    // The error code is not read, because the folder test below decides: a folder that exists
    // already is accepted, while a file of that name is refused.
    std::filesystem::create_directories(outFolder, folderError);
    if (!std::filesystem::is_directory(outFolder)) throw InputError("cannot make the output folder " + outFolder + ".");

    // Run before the search so that start values that cannot be run end the program early;
    // calibrationFiles later takes it beside the best run.
    const RunComparison start = model.compare(startValues(parameters));
    if (!start.evaluation.failure.empty()) {
      throw InputError("the run with the start values could not be carried out: " + start.evaluation.failure);
    }
    std::cout << "Calibrating " << parameters.size() << " parameters against " << start.evaluation.pairs
              << (objective == Objective::dailyMaxima ? " daily maxima" : " observations") << " of "
              << model.observations().size() << " with " << options.jobs << " jobs; the start ("
              << valuesText(parameters, start.evaluation.values) << ") has RMSE " << numberText(start.evaluation.rmse)
              << " K, one run " << numberText(start.evaluation.seconds) << " s.\n";

    // Until here Ctrl-C ends the program at once, as there is no search result to save yet.
    std::signal(SIGINT, onInterrupt);
    options.stopRequested = [] { return interruptRequested.load(); };
    const bool terminal = isatty(STDOUT_FILENO) == 1;
    // An hour back, so that the first call of progress prints whatever the interval.
    auto lastShown = std::chrono::steady_clock::now() - std::chrono::hours(1);
    // Prints at most once per 100 ms on a terminal and once per 2 s in redirected output, which
    // keeps every line. With an evaluation ending each 250 ms, the terminal shows each and a file
    // about every eighth. lastShown is changed without a lock, so calls must not overlap.
    const auto progress = [&](const std::vector<EvaluationRecord>& records, std::size_t best) {
      const auto now = std::chrono::steady_clock::now();
      if (now - lastShown < std::chrono::milliseconds(terminal ? 100 : 2000)) return;
      lastShown = now;
      // On a terminal the carriage return overwrites the previous line, and the three spaces cover
      // what is left of a text up to three characters longer. With no line end there, the flush is
      // needed to make it appear.
      std::cout << (terminal ? "\r" : "") << "Evaluations: " << records.size() << ", best RMSE "
                << numberText(records[best].evaluation.rmse) << " K"
                << (terminal ? "   " : "\n") << std::flush;
    };
    const SearchOutcome outcome = searchParameters(model, options, progress);
    // From here Ctrl-C ends the program at once again, also while the files are written;
    // writeFile's rename still keeps a half-written text from the final names.
    std::signal(SIGINT, SIG_DFL);
    if (terminal) std::cout << '\n';

    const Evaluation& bestEvaluation = outcome.records[outcome.best].evaluation;
    // The search's record is used for its evaluation, while calibrationFiles takes a whole
    // RunComparison, so the best point is run again.
    const RunComparison best = model.compare(bestEvaluation.values);
    std::cout << "Search " << outcome.ending << ": " << outcome.records.size() << " evaluations, best RMSE "
              << numberText(bestEvaluation.rmse) << " K (bias " << numberText(bestEvaluation.bias) << " K) at "
              << valuesText(parameters, bestEvaluation.values) << ".\n";
    // The loop names the data member files directly, which keeps the returned object alive until
    // the loop ends; a member function returning a reference would not do so before C++23.
    for (const auto& [name, text] : calibrationFiles(model, outcome, start, best).files) {
      if (!writeFile(std::filesystem::path(outFolder) / name, text)) {
        std::cerr << "calvora-calibrate: cannot write " << (std::filesystem::path(outFolder) / name).string() << ".\n";
        return 1;
      }
    }
    // Fixed text, not gathered from the loop: a file added to calibrationFiles must be named here
    // and in kUsage as well.
    std::cout << "Written to " << outFolder << ": best_parameters.csv, evaluations.csv, parameters.csv, fit.csv, "
              << "fit_start.csv, comparison.csv, sensitivity.csv.\n";
    return outcome.stopped ? 130 : 0;
  } catch (const std::exception& error) {
    std::cerr << "calvora-calibrate: " << error.what() << '\n';
    return 1;
  }
}
