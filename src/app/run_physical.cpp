/*
 * Runs the physical scheme once and feeds its columns to whichever outputs the options ask for:
 * matrices for the CSV files, the daily summary and the NetCDF file. The scheme sees a single
 * sink, which passes each column on to the chosen ones. When the scheme has returned, every chosen
 * output is completed in turn and the outcomes are joined into one flag, which decides both the
 * budget lines and the return value. Reach, sources and selection are taken from the checked run
 * as they are, so validation must come first.
 */
#include "app/run_physical.h"

#include <unistd.h>

#include <cstddef>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "base/input_error.h"
#include "base/result_file.h"
#include "physical/daily_summary.h"
#include "physical/netcdf_results.h"
#include "physical/physical_output.h"
#include "physical/physical_results.h"
#include "physical/physical_scheme.h"

namespace calvora {

namespace {

// Hands every column to each sink of a run, in order.
class SinkList : public PhysicalResultSink {
 public:
  // Keeps a pointer and does not own the sink, which must stay alive and in place until the scheme
  // has returned.
  void add(PhysicalResultSink& sink) { sinks_.push_back(&sink); }
  void record(const PhysicalColumn& column) override {
    for (PhysicalResultSink* sink : sinks_) sink->record(column);
  }

 private:
  std::vector<PhysicalResultSink*> sinks_;
};

}  // namespace

bool runPhysical(const ModelInputs& inputs, const CheckedPhysicalRun& checked, const SolarPosition& sun,
                 Reporter& reporter, const PhysicalParameters& parameters) {
  if (const std::string changed = changedParametersText(parameters); !changed.empty()) {
    reporter.line("Parameters applied on top of the inputs: " + changed + ".");
  }
  // The memory of what the run holds was estimated with the pre-run checks.
  const ConfigFile& config = inputs.config;
  const PhysicalOptions& options = checked.options;
  const PhysicalReach& reach = checked.reach;
  const auto hours = static_cast<std::size_t>(config.timeStepCount());
  const OutputSelection& selection = checked.selection;
  const Series distances = outputDistances(selection, reach);
  const std::string folder = resultFolderPath(config.outputFolder());

  SinkList sinks;
  // Each optional stays empty unless its output is chosen, and the same test after the run decides
  // what is finished. The list points into these optionals, so none may be emplaced again or reset
  // before the scheme ends.
  std::optional<PhysicalMatrixStore> matrices;
  if (options.csv) sinks.add(matrices.emplace(selection, hours));
  std::optional<DailySummarySink> daily;
  if (options.dailySummary) {
    sinks.add(daily.emplace(config.outputFolder(), selection.nodes, distances, config.startDate(), config.startHour()));
  }
  std::optional<NetcdfResultSink> netcdf;
  if (!options.netcdfFile.empty()) {
    sinks.add(netcdf.emplace(joinPath(folder, options.netcdfFile), config, selection.nodes, distances, hours,
                             selection.everyHours));
  }

  PhysicalSettings settings;
  // Progress is rewritten in place only on a terminal; output sent to a file or a pipe is not one.
  settings.progressInPlace = isatty(STDOUT_FILENO) == 1;
  const PhysicalRunTotals totals = [&] {
    // Turned into an InputError here, so that the handler for bad_alloc in runSimulation does not
    // answer with its own text about the estimate.
    try {
      return runPhysicalScheme(reach, checked.sources, inputs, sun, settings, sinks, reporter, parameters);
    } catch (const std::bad_alloc&) {
      throw InputError("The physical run ran out of memory after its estimate let it start; longer cells, fewer "
                       "output cells or hours, or the NetCDF file without the CSV files need less.");
    }
  }();
  bool written = true;
  if (matrices) written = writePhysicalResults(matrices->results(), config.outputFolder(), reporter);
  if (daily) {
    const bool done = daily->finish();
    reporter.line(done ? "Daily_Summary.csv is written." : "Daily_Summary.csv could not be written.");
    // finish has already been called when the flags are joined, so an earlier failure does not
    // keep a later output from being completed.
    written = written && done;
  }
  if (netcdf) {
    const bool done = netcdf->finish();
    reporter.line(done ? options.netcdfFile + " is written."
                       : options.netcdfFile + " could not be written (" + netcdf->failure() + ").");
    written = written && done;
  }
  if (written) {  // a run without all its files ends with the failure
    reportHeatBudget(totals.budget, reporter);
    reportWaterBudget(totals.water, reporter);
  }
  return written;
}

}  // namespace calvora
