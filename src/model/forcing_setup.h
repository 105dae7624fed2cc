// Forcing data in time: the time axis of the unsteady grid, the forcing series of the
// fine steps (one element per forcing row), the solar angles, and their interpolation
// onto the unsteady steps with the lateral inflows of the unsteady nodes.
#pragma once

#include "model/model_state.h"
#include "model/setup_workspace.h"

namespace calvora {

// The time axis of the explicit scheme, one point per weather row: the unsteady step of
// Time.dat rows 0 .. weatherRowCount - 2, then unsteadyStepCount (the end of the run).
// unsteadySteps holds at least weatherRowCount - 1 elements.
Series timeAxisFor(const Series& unsteadySteps, int32_t weatherRowCount, int32_t unsteadyStepCount);

// state.timeAxis by timeAxisFor from Time.dat and the state's unsteady step count.
void buildTimeAxis(ModelState& state);

// The workspace's fine forcing series from radiation and weather rows 0 .. forcing
// rows - 1 (radiation rowCount - 1).
void buildForcingSeries(const ModelState& state, SetupWorkspace& setup);

// state.solarAzimuth and state.solarAltitude: the solar position's first forcing-row
// values.
void copySolarAngles(ModelState& state);

// Tributary discharges and temperatures, upstream temperature, radiation and weather
// on the unsteady steps, each interpolated against the time axis. A tributary series
// shorter than the time axis holds its last value.
void interpolateForcingToUnsteadySteps(ModelState& state, SetupWorkspace& setup);

// state.lateralInflowDischarge and workspace.lateralInflowTemperature: zero matrices
// [unsteady node][unsteady step] with tributaries 2 and 3 on the rows
// unsteadyNodeOfInflow of their node numbers, inflow 3 last. A row outside the unsteady grid
// (refused before an explicit run, unused by the other schemes) is left out.
void buildLateralInflows(ModelState& state, SetupWorkspace& setup);

// state.reflectivityUnsteady, solarAzimuthUnsteady and solarAltitudeUnsteady.
void interpolateSunToUnsteadySteps(ModelState& state, const SetupWorkspace& setup);

}  // namespace calvora
