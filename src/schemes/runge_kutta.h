// The two-stage Runge-Kutta scheme (Euler predictor, averaged slopes) on the fine grid
// (methodology 3): node 0 follows the upstream series, nodes 1 .. nodeCount - 1 are
// computed. Fills the result matrices waterTemperature and totalEnergyFlux (W/m2); the
// flux series are left at the last step. A column of the total flux holds the fluxes of
// the step's second stage (of the step's own evaluation for the last column), with the
// net shortwave of the side of its hour.
#pragma once

#include <cstdint>

#include "model/model_state.h"
#include "model/setup_workspace.h"
#include "schemes/heat_balance.h"
#include "schemes/scheme_settings.h"

namespace calvora {

// Hour of day of every step: blocks of 60 steps share an hour, starting at startHour;
// after an hour h + 1 > 23 the next is h - 23.
IntSeries buildHourOfDaySeries(int32_t startHour, int32_t count);

// Needs nodeCount >= 2, timeStepCount >= 1 and the flux series sized by the method
// choice.
void runRungeKutta(ModelState& state, const SetupWorkspace& setup, const SchemeSettings& settings,
                   const FluxOperations& fluxes = standardFluxOperations());

}  // namespace calvora
