// The two-stage Runge-Kutta scheme (Euler predictor, averaged slopes) on the fine grid
// (methodology 3): node 0 follows the upstream series, nodes 1 .. nodeCount - 1 are
// computed. Fills waterTemperature, totalEnergyFlux (W/m2) and the component fluxes.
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

// Needs nodeCount >= 2, timeStepCount >= 1 and the flux matrices sized by the method
// choice.
void runRungeKutta(ModelState& state, const SetupWorkspace& setup, const SchemeSettings& settings,
                   const FluxOperations& fluxes = standardFluxOperations());

}  // namespace calvora
