/*
 * Turns the hourly weather, radiation and inflow series into one ForcingRow per hour of the run,
 * and gives the forcing at any time between two of those rows. The rows are built once from the
 * inputs; interpolation then reads only the finished vector. Each source is indexed by its own
 * length, so a short file is held at its last row without affecting the others.
 */
#include "physical/physical_forcing.h"

#include <algorithm>
#include <cstddef>

#include "model/reach_setup.h"

namespace calvora {

// Clamps to the last step row before converting to a record row: with 5 step rows, r = 7 reads
// step row 4.
std::optional<std::size_t> inflowRecordRow(const InflowData& inflow, int32_t r) {
  const int32_t stepRows = inflowStepRowCount(inflow);
  if (stepRows < 1) return std::nullopt;
  return storedRowOfDataRow(inflowDataRowOfStep(std::min(r, stepRows - 1)));
}

std::vector<ForcingRow> buildForcingRows(const ModelInputs& inputs, int32_t rowCount) {
  const WeatherData& w = inputs.weather;
  const SolarRadiationData& s = inputs.forcingAsWritten.solarRadiation;
  const InflowData& inflow = inputs.forcingAsWritten.inflow;
  const int32_t startHour = inputs.config.startHour();
  std::vector<ForcingRow> rows(static_cast<std::size_t>(rowCount));
  for (int32_t r = 0; r < rowCount; ++r) {
    ForcingRow& row = rows[static_cast<std::size_t>(r)];
    row.hour = static_cast<double>(startHour) + r;
    const std::size_t k = forcingRowOfHour(w.rowCount, r);
    row.airTemperature = w.airTemperature[k];
    row.windSpeed = w.windSpeed[k];
    row.cloudCover = w.cloudCover[k];
    row.relativeHumidity = w.relativeHumidity[k];
    row.upstreamTemperature = w.upstreamTemperature[k];
    row.bedTemperature = w.sedimentTemperature[k];
    const std::size_t j = forcingRowOfHour(s.rowCount, r);
    row.direct = s.directRadiation[j];
    row.diffuse = s.diffuseRadiation[j];
    // Without a step row the discharges, tributary temperatures and inflowLine keep their zero
    // defaults.
    if (const std::optional<std::size_t> i = inflowRecordRow(inflow, r)) {
      row.upstreamDischarge = inflow.inflow1Discharge[*i];
      row.tributaryDischarge = {inflow.inflow2Discharge[*i], inflow.inflow3Discharge[*i]};
      row.tributaryTemperature = {inflow.inflow2Temperature[*i], inflow.inflow3Temperature[*i]};
      if (*i < inflow.line.size()) row.inflowLine = inflow.line[*i];
    }
  }
  return rows;
}

ForcingRow forcingBetween(const std::vector<ForcingRow>& rows, int32_t r, double f) {
  const ForcingRow& a = rows[static_cast<std::size_t>(r)];
  // Returning before b is bound lets the last row be asked for with f = 0, where no row r + 1
  // exists.
  if (f == 0.0) return a;
  const ForcingRow& b = rows[static_cast<std::size_t>(r) + 1];
  // From 10 to 14 at f = 0.25 this gives 11.
  const auto mix = [f](double x, double y) { return x + (y - x) * f; };
  ForcingRow m;
  m.hour = a.hour + f;
  m.airTemperature = mix(a.airTemperature, b.airTemperature);
  m.windSpeed = mix(a.windSpeed, b.windSpeed);
  m.cloudCover = mix(a.cloudCover, b.cloudCover);
  m.relativeHumidity = mix(a.relativeHumidity, b.relativeHumidity);
  m.upstreamTemperature = mix(a.upstreamTemperature, b.upstreamTemperature);
  m.bedTemperature = mix(a.bedTemperature, b.bedTemperature);
  m.direct = mix(a.direct, b.direct);
  m.diffuse = mix(a.diffuse, b.diffuse);
  m.upstreamDischarge = mix(a.upstreamDischarge, b.upstreamDischarge);
  // A line number cannot be blended, so the nearer row's is kept; at exactly 0.5 it is the later
  // row's.
  m.inflowLine = f < 0.5 ? a.inflowLine : b.inflowLine;
  for (std::size_t j = 0; j < 2; ++j) {
    m.tributaryDischarge[j] = mix(a.tributaryDischarge[j], b.tributaryDischarge[j]);
    m.tributaryTemperature[j] = mix(a.tributaryTemperature[j], b.tributaryTemperature[j]);
  }
  return m;
}

}  // namespace calvora
