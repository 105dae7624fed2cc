// The forcing of the physical scheme: one row per hour, hour h of the run (at the start
// hour of the configuration plus h on the start date) from line h of Weather.dat
// and SolarRadiation.dat and Inflow.dat's step row h as written (inputs/forcing_as_written.h),
// each held at its last line when the file is shorter, and the forcing at any time
// between two rows by linear interpolation. The sun is not part of it: it is that of
// the instant (sun/sun_at_instant.h).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "inputs/model_inputs.h"

namespace calvora {

struct ForcingRow {
  double hour = 0.0;  // on the configured clock, hours since midnight at the beginning of the start date
  double airTemperature = 0.0;  // degrees Celsius
  double windSpeed = 0.0;
  double cloudCover = 0.0;
  double relativeHumidity = 0.0;
  double upstreamTemperature = 0.0;
  double bedTemperature = 0.0;
  double direct = 0.0, diffuse = 0.0;  // W/m2 on a horizontal surface
  double upstreamDischarge = 0.0;                      // inflow 1, m3/s
  std::array<double, 2> tributaryDischarge{0.0, 0.0};  // inflows 2 and 3
  std::array<double, 2> tributaryTemperature{0.0, 0.0};
  int32_t inflowLine = 0;  // the Inflow.dat line the discharges come from (0: none)
};

// The Inflow.dat record row that forcing row r reads: step row r (the record's row
// r + 2, after the header and the row of inflow nodes), held at the last step row when
// the file is shorter; nothing when the file holds no step row.
std::optional<std::size_t> inflowRecordRow(const InflowData& inflow, int32_t r);

// Rows 0 .. rowCount - 1; Weather.dat and SolarRadiation.dat must hold a row.
std::vector<ForcingRow> buildForcingRows(const ModelInputs& inputs, int32_t rowCount);

// The forcing at fraction f (0 .. 1) of the way from row r to row r + 1 (r + 1 must
// exist unless f is 0): every value linear in time.
ForcingRow forcingBetween(const std::vector<ForcingRow>& rows, int32_t r, double f);

}  // namespace calvora
