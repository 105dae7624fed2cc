// The forcing of the physical scheme: one row per hour (Weather.dat, SolarRadiation.dat,
// the sun's position of that row, and Inflow.dat's step row of the same index, held at
// its last value when the file is shorter), and the forcing at any time between two
// rows by linear interpolation.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "inputs/model_inputs.h"
#include "sun/solar_position.h"

namespace calvora {

struct ForcingRow {
  double hourOfDay = 0.0;
  double airTemperature = 0.0;  // degrees Celsius
  double windSpeed = 0.0;
  double cloudCover = 0.0;
  double relativeHumidity = 0.0;
  double upstreamTemperature = 0.0;
  double bedTemperature = 0.0;
  double direct = 0.0, diffuse = 0.0;  // W/m2
  double altitude = 0.0, azimuth = 0.0, zenith = 0.0;  // radians
  double upstreamDischarge = 0.0;                      // inflow 1, m3/s
  std::array<double, 2> tributaryDischarge{0.0, 0.0};  // inflows 2 and 3
  std::array<double, 2> tributaryTemperature{0.0, 0.0};
};

// The Inflow.dat record row that forcing row r reads: step row r (the record's row
// r + 2, after the header and the row of inflow nodes), held at the last step row when
// the file is shorter; nothing when the file holds no step row.
std::optional<std::size_t> inflowRecordRow(const InflowData& inflow, int32_t r);

// Rows 0 .. rowCount - 1; the sun must have been computed for each of them.
std::vector<ForcingRow> buildForcingRows(const ModelInputs& inputs, const SolarPosition& sun, int32_t rowCount);

// The forcing at fraction f (0 .. 1) of the way from row r to row r + 1 (r + 1 must
// exist unless f is 0): every value linear in time; the azimuth takes the row nearer in
// time where it wraps around between the two rows.
ForcingRow forcingBetween(const std::vector<ForcingRow>& rows, int32_t r, double f);

}  // namespace calvora
