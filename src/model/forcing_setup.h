// Forcing data in time: the forcing series of the fine steps (one element per forcing
// row) with the tributaries and the sun, the time axis of the unsteady grid, and their
// interpolation onto the unsteady steps with the lateral inflows of the unsteady nodes.
#pragma once

#include <array>
#include <cstdint>

#include "inputs/model_inputs.h"
#include "inputs/record_layout.h"
#include "model/forcing_series.h"
#include "model/unsteady_grid.h"
#include "sun/solar_position.h"

namespace calvora {

// The Time.dat rows the time axis of the explicit scheme takes: one per weather row but
// the last, whose point is the end of the run.
inline int32_t timeRowsOnAxis(const WeatherData& weather) { return weatherLineCount(weather); }

// The time axis, one point per weather row: the unsteady step of Time.dat rows
// 0 .. timeRowsOnAxis - 1, then unsteadyStepCount (the end of the run). unsteadySteps
// holds at least timeRowsOnAxis elements.
Series timeAxisFor(const Series& unsteadySteps, const WeatherData& weather, int32_t unsteadyStepCount);

// Inflow.dat's step rows (inflowDataRowOfStep(0) ..), one element per row.
TributarySeries tributarySeries(const InflowData& inflow);

// Radiation and weather rows 0 .. forcingRowCount - 1, the
// tributaries, the solar position's angles of those rows and the surface reflectivity of
// every solar position row.
ForcingSeries forcingSeries(const ModelInputs& inputs, const SolarPosition& solarPosition);

// Tributary discharges and temperatures, upstream temperature, radiation and weather
// on the unsteady steps, each interpolated against the time axis. A tributary series
// shorter than the time axis holds its last value.
UnsteadyForcing forcingOnUnsteadySteps(const ForcingSeries& forcing, const Series& timeAxis,
                                       const Series& unsteadySteps);

// Zero matrices [unsteady node][unsteady step] with tributaries 2 and 3 on the rows
// unsteadyNodeOfInflow of their node numbers, inflow 3 last. A row outside the unsteady
// grid (refused before an explicit run) is left out.
LateralInflows lateralInflows(const UnsteadyForcing& forcing, const std::array<double, 3>& inflowNodes,
                              const UnsteadySpacing& spacing);

// Reflectivity and solar angles on the unsteady steps.
UnsteadySun sunOnUnsteadySteps(const ForcingSeries& forcing, const Series& timeAxis, const Series& unsteadySteps);

}  // namespace calvora
