#include "physical/physical_forcing.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

#include "model/reach_setup.h"

namespace calvora {

std::optional<std::size_t> inflowRecordRow(const InflowData& inflow, int32_t r) {
  const int32_t stepRows = inflowStepRowCount(inflow);
  if (stepRows < 1) return std::nullopt;
  return storedRowOfDataRow(inflowDataRowOfStep(std::min(r, stepRows - 1)));
}

std::vector<ForcingRow> buildForcingRows(const ModelInputs& inputs, const SolarPosition& sun, int32_t rowCount) {
  const WeatherData& w = inputs.weather;
  const SolarRadiationData& s = inputs.solarRadiation;
  const InflowData& inflow = inputs.inflow;
  std::vector<ForcingRow> rows(static_cast<std::size_t>(rowCount));
  for (int32_t r = 0; r < rowCount; ++r) {
    const std::size_t k = storedRowOfForcingRow(r);
    ForcingRow& row = rows[static_cast<std::size_t>(r)];
    row.hourOfDay = w.hour[k];
    row.airTemperature = w.airTemperature[k];
    row.windSpeed = w.windSpeed[k];
    row.cloudCover = w.cloudCover[k];
    row.relativeHumidity = w.relativeHumidity[k];
    row.upstreamTemperature = w.upstreamTemperature[k];
    row.bedTemperature = w.sedimentTemperature[k];
    row.direct = s.directRadiation[k];
    row.diffuse = s.diffuseRadiation[k];
    row.altitude = sun.altitudeSeries[k];
    row.azimuth = sun.azimuthSeries[k];
    row.zenith = sun.zenithSeries[k];
    if (const std::optional<std::size_t> i = inflowRecordRow(inflow, r)) {
      row.upstreamDischarge = inflow.inflow1Discharge[*i];
      row.tributaryDischarge = {inflow.inflow2Discharge[*i], inflow.inflow3Discharge[*i]};
      row.tributaryTemperature = {inflow.inflow2Temperature[*i], inflow.inflow3Temperature[*i]};
    }
  }
  return rows;
}

ForcingRow forcingBetween(const std::vector<ForcingRow>& rows, int32_t r, double f) {
  const ForcingRow& a = rows[static_cast<std::size_t>(r)];
  if (f == 0.0) return a;
  const ForcingRow& b = rows[static_cast<std::size_t>(r) + 1];
  const auto mix = [f](double x, double y) { return x + (y - x) * f; };
  ForcingRow m;
  m.hourOfDay = a.hourOfDay + f;
  m.airTemperature = mix(a.airTemperature, b.airTemperature);
  m.windSpeed = mix(a.windSpeed, b.windSpeed);
  m.cloudCover = mix(a.cloudCover, b.cloudCover);
  m.relativeHumidity = mix(a.relativeHumidity, b.relativeHumidity);
  m.upstreamTemperature = mix(a.upstreamTemperature, b.upstreamTemperature);
  m.bedTemperature = mix(a.bedTemperature, b.bedTemperature);
  m.direct = mix(a.direct, b.direct);
  m.diffuse = mix(a.diffuse, b.diffuse);
  m.altitude = mix(a.altitude, b.altitude);
  m.zenith = mix(a.zenith, b.zenith);
  m.azimuth = std::fabs(b.azimuth - a.azimuth) > std::numbers::pi ? (f < 0.5 ? a.azimuth : b.azimuth)
                                                                    : mix(a.azimuth, b.azimuth);
  m.upstreamDischarge = mix(a.upstreamDischarge, b.upstreamDischarge);
  for (std::size_t j = 0; j < 2; ++j) {
    m.tributaryDischarge[j] = mix(a.tributaryDischarge[j], b.tributaryDischarge[j]);
    m.tributaryTemperature[j] = mix(a.tributaryTemperature[j], b.tributaryTemperature[j]);
  }
  return m;
}

}  // namespace calvora
