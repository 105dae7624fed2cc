// The two-stage Runge-Kutta scheme (Euler predictor, averaged slopes) on the fine grid
// (methodology 3): node 0 follows the upstream series, nodes 1 .. nodeCount - 1 are
// computed. Returns the matrices it writes, the water temperature and the total flux
// (W/m2). A column of the total flux holds the fluxes of the step's second stage (of
// the step's own evaluation for the last column), with the net shortwave of the side of
// its hour.
#pragma once

#include <cstdint>

#include "base/reporter.h"
#include "model/scheme_inputs.h"
#include "schemes/heat_balance.h"
#include "schemes/scheme_settings.h"

namespace calvora {

// Hour of day of every step: blocks of 60 steps share an hour, starting at startHour;
// after an hour h + 1 > 23 the next is h - 23.
IntSeries buildHourOfDaySeries(int32_t startHour, int32_t count);

// Needs nodeCount >= 2 and timeStepCount >= 1. The average lines of both stages, the
// progress line of every step and the closing line go to reporter, and so do the flux
// operations' messages.
FineGridResults runRungeKutta(const SchemeInputs& in,
                              const SchemeSettings& settings, Reporter& reporter,
                              const FluxOperations& operations = standardFluxOperations());

}  // namespace calvora
