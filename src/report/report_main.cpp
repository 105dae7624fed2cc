// calvora-report: writes one HTML page with charts of the result files of a run and,
// with observations, their comparison with the simulated temperatures.
// Usage: calvora-report OUTPUT_FOLDER [--out report.html] [--config CONFIG.xml]
//        [--observed OBS.csv [--fit FIT.csv]] [--compare OTHER_FOLDER [--label A --label B]]
// Exit status 0 when the page (and fit table) is written, 1 when the results, the
// configuration or the observations cannot be read, the two runs of --compare do not
// share nodes and times, or a file cannot be written, 2 on wrong usage. The page and the
// fit table go where base/output_target.h says: "-" is standard output, a device or FIFO
// is written through, a regular file is replaced whole.
#include <exception>
#include <iostream>
#include <ostream>
#include <optional>
#include <string>
#include <vector>

#include "base/input_error.h"
#include "base/output_target.h"
#include "report/calibration_record.h"
#include "report/report_page.h"

namespace {

// Printed to standard output for --help, and to standard error below the message of a usage error.
const char* const kUsage =
    "Usage: calvora-report OUTPUT_FOLDER [--out report.html] [--config CONFIG.xml]\n"
    "                      [--observed OBS.csv [--fit FIT.csv]]\n"
    "                      [--compare OTHER_FOLDER [--label A --label B]]\n"
    "                      [--calibration FOLDER]\n"
    "Reads the result files (2D_*.csv) of a run's output folder and writes one HTML page\n"
    "with charts of them (default: report.html in the current folder). With the run's\n"
    "configuration, the energy flux of Crank-Nicolson is shown in W/m², the columns at the\n"
    "date and hour of the run's clock (its time zone named), the daily maximum, mean and\n"
    "minimum and the 7-day average of the daily maximum drawn, and the rows at their distance.\n"
    "--observed compares measured temperatures (header distance,date,hour,temperature:\n"
    "metres, YYYYMMDD, hour 0-23, °C) with the run's temperatures; it needs --config for\n"
    "the methodology and the start of the run. --fit writes the fit table as CSV\n"
    "(distance,n,bias,mae,rmse,nse,max_abs_error; a row per station, then \"all\").\n"
    "--compare draws a second run of the same nodes and times (B) with this one (A) and\n"
    "their difference B - A; --label names A, a second --label B (default A and B).\n"
    "--calibration adds what calvora-calibrate wrote to FOLDER: the RMSE of every\n"
    "evaluation, the parameters with their bounds and sensitivity, and the observed\n"
    "temperatures against the start's and the best run's.\n"
    "A file name \"-\" (or /dev/stdout) is standard output, and the program's own lines then\n"
    "go to standard error; a device or FIFO is written through, never replaced.\n";

// Does not end the program itself: it returns status 2, which main must return in turn.
int usageError(const std::string& message) {
  std::cerr << "calvora-report: " << message << '\n' << kUsage;
  return 2;
}

}  // namespace

// Works in fixed stages: read the arguments, check that they fit together, load and compare the
// inputs, render the page in memory, then write the page and after it the fit table. Nothing is
// written before the inputs have been read and the page rendered, so an input that cannot be read
// leaves an existing report as it was.
int main(int argc, char** argv) {
  std::string folder;
  std::string outPath = "report.html";
  std::string configPath;
  std::string observedPath;
  std::string fitPath;
  std::string comparePath;
  std::string calibrationPath;
  std::vector<std::string> labels;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    // Acts as soon as it is reached, so a wrong argument before it is reported first.
    if (argument == "--help" || argument == "-h") {
      std::cout << kUsage;
      return 0;
    }
    // Points to the string that the option fills; it stays null for a folder name or an option
    // that is not known.
    std::string* value = nullptr;
    std::string name = argument;
    const std::size_t equals = argument.find('=');
    // Splits at the first "=" and just for arguments that begin with "--": "--out=a=b.html" sets
    // a=b.html, while a folder whose name holds "=" stays whole.
    if (argument.rfind("--", 0) == 0 && equals != std::string::npos) name = argument.substr(0, equals);
    if (name == "--out") value = &outPath;
    if (name == "--config") value = &configPath;
    if (name == "--observed") value = &observedPath;
    if (name == "--fit") value = &fitPath;
    if (name == "--compare") value = &comparePath;
    if (name == "--calibration") value = &calibrationPath;
    // The pointer goes into the vector and is used within this turn of the loop, since a later
    // emplace_back may move the strings. The first label given becomes labels[0], the name of run
    // A.
    if (name == "--label") value = &labels.emplace_back();
    if (value != nullptr) {
      const char* needed = name == "--label" ? " needs a name." : name == "--compare" ? " needs an output folder." : " needs a file name.";
      // Without "=", the next argument is taken as it stands, even when it begins with a dash;
      // this is what lets "--out -" name standard output.
      if (equals != std::string::npos) {
        *value = argument.substr(equals + 1);
      } else if (i + 1 < argc) {
        *value = argv[++i];
      } else {
        return usageError(name + needed);
      }
      // Refuses "--out=" as well as an empty argument, so from here on an empty path means that
      // the option was not given. The later checks and the loading rest on this.
      if (value->empty()) return usageError(name + needed);
    } else if (argument.size() > 1 && argument[0] == '-') {
      // A lone "-" is too short to count as an option and is handled as a folder name below.
      return usageError("unknown option " + argument + ".");
    } else if (folder.empty()) {
      folder = argument;
    } else {
      return usageError("only one output folder can be given (" + argument + ").");
    }
  }
  if (folder.empty()) return usageError("the output folder of a run is needed.");
  // These combinations are checked before a file is opened, so wrong usage ends with status 2
  // without waiting for the results to load.
  if (!observedPath.empty() && configPath.empty()) {
    return usageError("--observed needs the run's configuration (--config CONFIG.xml): its methodology tells what "
                      "a column of the results stands for and its start date and hour when the run began.");
  }
  // Together with the check above, --fit implies --observed and --config; the fit table at the end
  // relies on this when it dereferences comparison.
  if (!fitPath.empty() && observedPath.empty()) {
    return usageError("--fit needs observations to compare with (--observed OBS.csv).");
  }
  if (!labels.empty() && comparePath.empty()) return usageError("--label names the runs of --compare OTHER_FOLDER.");
  if (labels.size() > 2) return usageError("--label is given once for this run and once for the other one.");

  try {
    // Must outlive comparison, whose ComparedFile keeps a pointer to a LoadedResult instead of a
    // copy.
    const std::vector<calvora::LoadedResult> results = calvora::loadResults(folder);
    const calvora::ReportSettings settings =
        configPath.empty() ? calvora::ReportSettings{} : calvora::readReportSettings(configPath);
    std::optional<calvora::Comparison> comparison;
    if (!observedPath.empty()) {
      const std::vector<calvora::Observation> observations = calvora::readObservations(observedPath);
      comparison = calvora::compareObservations(observations, calvora::comparedFile(results, settings));
      // compareObservations receives the observations without their source, so the file name for
      // the page is filled in afterwards.
      comparison->observationFile = observedPath;
    }
    std::optional<calvora::Scenarios> scenarios;
    if (!comparePath.empty()) {
      // Constructed first and then filled, so a label that was not given keeps the default that
      // Scenarios brings.
      scenarios.emplace();
      if (labels.size() > 0) scenarios->labelA = labels[0];
      if (labels.size() > 1) scenarios->labelB = labels[1];
      scenarios->folderB = comparePath;
      scenarios->resultsB = calvora::loadResults(comparePath);
      // Comes before rendering, so that two runs which do not share nodes and times end in the
      // catch below with status 1 and no page.
      calvora::requireSameNodesAndTimes(folder, results, *scenarios, settings);
    }
    std::optional<calvora::CalibrationRecord> calibration;
    if (!calibrationPath.empty()) calibration = calvora::readCalibrationRecord(calibrationPath);
    // A null pointer tells renderReport that a part was not asked for; the optionals stay owned
    // here, so the pointers hold for the whole call.
    const std::string html = calvora::renderReport(folder, results, settings, comparison ? &*comparison : nullptr,
                                                   scenarios ? &*scenarios : nullptr,
                                                   calibration ? &*calibration : nullptr);
    // What the program says goes to standard error when a file goes to standard output.
    const bool toStandardOutput =
        calvora::isStandardOutput(outPath) || (!fitPath.empty() && calvora::isStandardOutput(fitPath));
    std::ostream& said = toStandardOutput ? std::cerr : std::cout;
    // An empty string means written; anything else is the reason it failed. The page goes first,
    // so a fit table that fails afterwards gives status 1 with the page already in place.
    if (const std::string reason = calvora::writeOutputTarget(outPath, html); !reason.empty()) {
      std::cerr << "calvora-report: cannot write " << outPath << " (" << reason << ").\n";
      return 1;
    }
    said << "Report written to " << outPath << ":";
    for (const calvora::LoadedResult& result : results) {
      said << " 2D_" << result.kind->name << ".csv (" << result.matrix.rows << " x " << result.matrix.columns << ")";
    }
    said << '\n';
    if (comparison) {
      said << "Compared " << comparison->allMatches.size() << " of " << comparison->observationCount
           << " observations at " << comparison->stations.size() << " stations with 2D_" << comparison->file.kind.name
           << ".csv";
      const std::vector<int32_t> noData = calvora::outOfRangeLines(*comparison);
      if (!noData.empty()) {
        said << "; " << noData.size() << " out of range, not compared (not from -5 to 100 °C: line";
        // Names ten lines at most: with 12 of them, ten numbers are followed by ", ...)", while
        // the count before them still says 12.
        for (std::size_t i = 0; i < noData.size() && i < 10; ++i) said << (i == 0 ? " " : ", ") << noData[i];
        said << (noData.size() > 10 ? ", ...)" : ")");
      }
      // The out-of-range observations are part of outside, so the unsigned difference cannot wrap.
      // With 5 outside and 2 of them out of range, 3 are reported as outside the run.
      const std::size_t outsideRun = comparison->outside.size() - noData.size();
      if (outsideRun > 0) said << "; " << outsideRun << " outside the run";
      if (!comparison->outside.empty()) said << " (listed in the report)";
      said << ".\n";
    }
    if (scenarios) {
      // May be empty, in which case the line just names the two runs and their folders.
      const std::string difference = calvora::differenceText(results, *scenarios, settings);
      said << "Compared " << scenarios->labelA << " (" << folder << ") with " << scenarios->labelB << " ("
           << comparePath << ")" << (difference.empty() ? "" : "; " + difference) << ".\n";
    }
    if (!fitPath.empty()) {
      // Pushes out the lines said so far before the table is written, so that the order holds
      // where both reach the same terminal.
      said.flush();
      if (const std::string reason = calvora::writeOutputTarget(fitPath, calvora::fitTableCsv(*comparison));
          !reason.empty()) {
        std::cerr << "calvora-report: cannot write " << fitPath << " (" << reason << ").\n";
        return 1;
      }
      said << "Fit table written to " << fitPath << ".\n";
    }
  } catch (const std::exception& error) {
    // Errors from loading, comparing, rendering and writing meet here and end as one line on
    // standard error with status 1.
    std::cerr << "calvora-report: " << error.what() << '\n';
    return 1;
  }
  return 0;
}
