#include "model/finite_input_checks.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/input_error.h"
#include "base/number_format.h"
#include "base/truncation.h"
#include "inputs/input_files.h"
#include "inputs/record_layout.h"
#include "markup/config_attributes.h"
#include "model/interpolation.h"
#include "model/value_range_checks.h"

namespace calvora {

namespace {

// The file line of stored row j; a record built without line numbers (not by a reader)
// counts its header as line 1.
template <class Record>
int32_t lineOf(const Record& record, std::size_t j) {
  return j < record.line.size() ? record.line[j] : static_cast<int32_t>(j) + 1;
}

std::string place(std::string_view file, int32_t line, int32_t column, std::string_view name) {
  return std::string(file) + " line " + std::to_string(line) + ", column " + std::to_string(column) + " (" +
         std::string(name) + ")";
}

// Stored rows first .. end - 1 of every column of the file's table that the methodology reads.
template <class Record>
void requireFinite(const InputFile<Record>& file, const Record& record, std::size_t first, std::size_t end,
                   Methodology methodology) {
  for (const PlacedColumn<Record>& placed : placedColumns(file)) {
    const Series* values = realValues(record, placed.column);
    if (values == nullptr || !placed.column.readers.includes(static_cast<int>(methodology))) continue;
    for (std::size_t j = first; j < end && j < values->size(); ++j) {
      const double value = (*values)[j];
      if (!std::isfinite(value)) {
        throw InputError(place(file.fileName, lineOf(record, j), placed.position, placed.column.name) +
                         ": the value reads as " + numberText(value) +
                         ", not a finite number (numbers beyond about 1.8e308 do not fit a double); "
                         "the heat equation would carry it into every result.");
      }
    }
  }
}

template <class Record>
void requireFiniteDataRows(const InputFile<Record>& file, const Record& record, Methodology methodology) {
  const int32_t rows = dataRowCount(record);
  if (rows > 0) requireFinite(file, record, storedRowOfDataRow(1), storedRowOfDataRow(rows) + 1, methodology);
}

// Forcing rows 0 .. rowsUsed - 1 of Weather.dat or SolarRadiation.dat.
template <class Record>
void requireFiniteForcingRows(const InputFile<Record>& file, const Record& record, int32_t rowsUsed,
                              Methodology methodology) {
  if (rowsUsed > 0) requireFinite(file, record, storedRowOfForcingRow(0), storedRowOfForcingRow(rowsUsed), methodology);
}

// Inflow.dat as the schemes read it: the node numbers of inflows 2 and 3 in the node
// row, then the step rows of the forcing rows used (a later step row is never read).
void requireFiniteInflow(const InflowData& inflow, int32_t rowsUsed, Methodology methodology) {
  const InputFile<InflowData>& file = inflowFile();
  if (hasInflowNodeRow(inflow)) {
    const std::size_t j = storedRowOfDataRow(kInflowNodeDataRow);
    for (Series InflowData::*nodes : {&InflowData::inflow2Temperature, &InflowData::inflow3Temperature}) {
      const PlacedColumn<InflowData> placed = columnOf(file, nodes);
      const double value = (inflow.*nodes)[j];
      if (std::isfinite(value) || !placed.column.readers.includes(static_cast<int>(methodology))) continue;
      throw InputError(place(file.fileName, lineOf(inflow, j), placed.position, placed.column.name) +
                       ": the node number reads as " + numberText(value) + ", not a finite number.");
    }
  }
  const int32_t steps = std::min(rowsUsed, inflowStepRowCount(inflow));
  if (steps < 1) return;
  requireFinite(file, inflow, storedRowOfDataRow(inflowDataRowOfStep(0)),
                storedRowOfDataRow(inflowDataRowOfStep(steps - 1)) + 1, methodology);
}

void requireFiniteSetting(Setting setting, double value) {
  if (!std::isfinite(value)) {
    throw InputError("The configuration value " + elementPositionWords(setting) + " (" +
                     std::string(placeOf(setting).attribute.meaning) + ") reads as " + numberText(value) +
                     ", not a finite number.");
  }
}

// The GW_Discharge.dat lines a node's discharge is interpolated between: the ends of
// the interpolation's segment (two data rows are required before the run).
std::string dischargeLines(const GroundwaterData& groundwater, double coordinate) {
  const Series distances = dataRows(groundwater.distance, groundwater.rowCount);
  if (distances.size() < 2) return "no data rows";
  const std::size_t row = storedRowOfDataRow(dataRowOfElement(interpolationSegment(distances, coordinate)));
  return "lines " + std::to_string(lineOf(groundwater, row)) + " and " + std::to_string(lineOf(groundwater, row + 1));
}

}  // namespace

// Call it only once the set-up has filled flowArea, volume and discharge for every node of the
// grid, since they are indexed by node without a range check.
void checkFlowAreasAndVolumes(const ModelSetup& setup, const GroundwaterData& groundwater) {
  const ReachDescription& reach = setup.reach;
  for (int32_t node = 0; node < setup.grid.nodeCount; ++node) {
    const auto n = static_cast<std::size_t>(node);
    // The fine grid's discharge, and with it the area and volume, is the same at every
    // step: the first step that divides by them is step 0.
    const double area = reach.geometry.flowArea[n];
    const double volume = reach.flows.volume[n];
    // The zero tests alone are not enough, because NaN and infinity also compare unequal to zero.
    // The sign is not tested, so a finite negative area or volume passes.
    if (area != 0.0 && volume != 0.0 && std::isfinite(area) && std::isfinite(volume)) continue;
    // The node number in the message is 0-based, while the coordinate used to find the discharge
    // lines is 1-based: node 0 is looked up at coordinate 1.
    throw InputError("Node " + std::to_string(node) + ", time step 0: flow area " + numberText(area) +
                     " m2 and volume " + numberText(volume) + " m3 from a stream discharge of " +
                     numberText(reach.discharge[n]) + " m3/s (GW_Discharge.dat column 3, " +
                     dischargeLines(groundwater, setup.grid.nodeCoordinates[n]) +
                     "); the heat equation divides by both, which must be finite and nonzero.");
  }
}

void checkFiniteInputs(const ModelInputs& inputs, std::optional<Methodology> methodology) {
  const ConfigFile& config = inputs.config;
  if (!methodology) return;  // a wrong methodology code solves nothing
  const bool explicitScheme = methodology == Methodology::explicitUnsteady;
  const bool physicalScheme = methodology == Methodology::physical;
  requireFiniteSetting(Setting::latitude, config.latitude());
  requireFiniteSetting(Setting::longitude, config.longitude());
  requireFiniteSetting(Setting::initialWaterTemperature, config.initialWaterTemperature());
  requireFiniteSetting(Setting::shadowOffsetFactor, config.shadowOffsetFactor());
  requireFiniteSetting(Setting::extinctionPathLength, config.extinctionPathLength());
  if (explicitScheme) {
    requireFiniteSetting(Setting::explicitMethodRoughness, config.explicitMethodRoughness());
  }

  const Methodology m = *methodology;
  requireFiniteDataRows(morphologyFile(), inputs.morphology, m);
  requireFiniteDataRows(shadingFile(), inputs.shading, m);
  requireFiniteDataRows(shadingPercentFile(), inputs.shadingPercent, m);
  requireFiniteDataRows(groundwaterFile(), inputs.groundwater, m);
  requireFiniteDataRows(bedFile(), inputs.bed, m);
  const int32_t rowsUsed =
      forcingRowsUsed(methodology, config.timeStepCount(), forcingRowCount(inputs.solarRadiation));
  requireFiniteForcingRows(weatherFile(), inputs.weather, rowsUsed, m);
  requireFiniteForcingRows(solarRadiationFile(), inputs.solarRadiation, rowsUsed, m);
  if (physicalScheme) {  // it reads the radiation and the inflows as written
    const SolarRadiationData& asWritten = inputs.forcingAsWritten.solarRadiation;
    requireFiniteForcingRows(solarRadiationFile(), asWritten, std::min(rowsUsed, asWritten.rowCount), m);
  }
  requireFiniteInflow(physicalScheme ? inputs.forcingAsWritten.inflow : inputs.inflow, rowsUsed, m);
}

}  // namespace calvora
