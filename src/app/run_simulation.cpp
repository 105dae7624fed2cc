#include "app/run_simulation.h"

#include <array>
#include <new>
#include <optional>
#include <span>
#include <string>

#include "app/length_check.h"
#include "app/run_physical.h"
#include "app/run_validation.h"
#include "base/input_error.h"
#include "base/number_format.h"
#include "base/result_catalogue.h"
#include "base/result_check.h"
#include "hydraulics/hydraulics_validation.h"
#include "hydraulics/newton_depth.h"
#include "markup/config_attributes.h"
#include "model/grids.h"
#include "model/memory_estimate.h"
#include "model/run_settings.h"
#include "schemes/solver.h"
#include "sun/solar_position.h"
#include "sun/terrain_grid.h"

namespace calvora {

namespace {

// The files of the methodology: the two of the fine-grid schemes or the four of the
// explicit scheme, from the scheme's results.
RunEnding writeMethodologyResults(const ConfigFile& config, SchemeResults& results,
                                  std::optional<Methodology> methodology, Reporter& reporter) {
  const int32_t timeStepCount = config.timeStepCount();
  const int32_t nodeRows = fineNodeCount(config);
  const int32_t minuteColumns = 60 * timeStepCount;

  ResultFileWriter files(config.outputFolder(), reporter);
  // Each file of the scheme's catalogue, in its order, from the matrix it names.
  const auto write = [&](std::span<const ResultFileEntry> catalogue, std::span<Matrix* const> matrices,
                         int32_t unsteadyRows) {
    for (std::size_t k = 0; k < catalogue.size(); ++k) {
      const ResultFileEntry& entry = catalogue[k];
      const int32_t rows = entry.rows == ResultRows::unsteadyNode ? unsteadyRows : nodeRows;
      const int32_t columns = entry.columns == ResultColumns::minute ? minuteColumns : timeStepCount;
      files.write(rows, columns, *matrices[k], std::string(entry.name));
    }
  };
  if (isFineGridScheme(methodology) && results.fineGrid) {  // Runge-Kutta writes the same two as Crank-Nicolson
    FineGridResults& fineGrid = *results.fineGrid;
    const std::array<Matrix*, kFineGridResultCatalogue.size()> matrices = {&fineGrid.waterTemperature,
                                                                            &fineGrid.totalEnergyFlux};
    write(kFineGridResultCatalogue, matrices, 0);
  } else if (methodology == Methodology::explicitUnsteady && results.explicitScheme) {
    ExplicitResults& explicitResults = *results.explicitScheme;
    const auto unsteadyRows = static_cast<int32_t>(explicitResults.hourlyTemperature.size());  // unsteady nodes
    const std::array<Matrix*, kExplicitResultCatalogue.size()> matrices = {
        &explicitResults.minutelyTotalFlux, &explicitResults.minutelyTemperature, &explicitResults.hourlyTotalFlux,
        &explicitResults.hourlyTemperature};
    write(kExplicitResultCatalogue, matrices, unsteadyRows);
  } else {
    const std::string message = "Wrong modeling methodology code! Check the methodology code and try again.";
    reporter.logLine(message);
    reporter.console(message + "\n");
    return RunEnding::wrongMethodology;
  }
  return files.finish() ? RunEnding::completed : RunEnding::resultFileNotWritten;
}

// Refuses a spacing of the unsteady nodes that the result dimensions would divide by.
void checkDistanceStep(const ConfigFile& config) {
  const int32_t distanceStep = config.distanceStep();
  if (distanceStep <= 0) {
    throw InputError("the unsteady node spacing (" + elementPositionWords(Setting::distanceStep) + ") is " +
                     std::to_string(distanceStep) + "; it must be a positive whole number of nodes.");
  }
}

}  // namespace

int completedRunStatus(std::optional<Methodology> methodology) {
  return methodology == Methodology::physical ? 0 : 1;
}

RunEnding runSimulation(const ModelInputs& inputs, Reporter& reporter, const PhysicalParameters& parameters) {
  reporter.console("\n\n");
  RunEnding ending = RunEnding::completed;
  {
    SolarPosition solarPosition(inputs);
    const int32_t weatherRows = inputs.weather.rowCount;
    if (!forcingLengthsAgree(inputs)) {
      reportLengthCheckStop(inputs, reporter);
      return RunEnding::lengthCheckStop;
    }
    const RunSettings settings = readRunSettings(inputs.config);
    const bool physical = settings.methodology == Methodology::physical;
    if (!physical && parameters != PhysicalParameters{}) {
      throw InputError("the parameters " + changedParametersText(parameters) +
                       " apply to the physical scheme (methodology 4) only; the configuration names methodology " +
                       numberText(inputs.config.methodologyCode()) + ".");
    }
    if (!physical) checkDistanceStep(inputs.config);  // the physical scheme reads no unsteady grid
    try {
      const CheckedRun checked = validateRun(inputs, settings, reporter);

      // One position per weather row, so the last forcing row has its own.
      for (int32_t row = 0; row < weatherRows; ++row) computeSolarPosition(solarPosition, row);

      if (physical) {
        ending = runPhysical(inputs, checked.physical.value(), solarPosition, reporter, parameters)
                     ? RunEnding::completed
                     : RunEnding::resultFileNotWritten;
      } else {
        // The terrain grid (slope and aspect of every DEM cell) reports its pass over the
        // grid before the set-up starts.
        const TerrainGrid terrain(inputs.dem, reporter);
        SchemeResults results = [&] {
          try {
            return runSolver(inputs, solarPosition, terrain, settings, reporter);
          } catch (const DepthRefusal& refusal) {
            // The routing knows its node and step; the lines of the inputs behind them are named here.
            throw InputError(refusal.what() + routingInputLines(inputs, refusal.node, refusal.step));
          }
        }();
        ending = writeMethodologyResults(inputs.config, results, settings.methodology, reporter);
      }
    } catch (const std::bad_alloc&) {
      // The run's memory is freed by now, so what the process holds is again what it
      // held when the estimate was made.
      throw InputError(outOfMemoryText(heldMemory() + runMemoryEstimate(inputs.config, settings.methodology),
                                       processMemoryLimits()));
    }
  }
  // A run that could not write its results ends with that failure (ResultFileWriter said
  // which files and why), not with the line of a finished run.
  if (ending != RunEnding::resultFileNotWritten) reporter.line("End of Simulation...");
  return ending;
}

}  // namespace calvora
