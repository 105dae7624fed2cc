// What the two fine-grid schemes share: the flux operations of one step in their
// fixed order, the bank side chosen by hour of day, the total surface flux, and the
// average and progress lines of the time loop. The fluxes are per-step series of the
// model state (one value per node, the step last evaluated); the schemes keep only the
// matrices their result files show.
#pragma once

#include <cstdint>

#include "fluxes/node_fluxes.h"
#include "model/model_state.h"
#include "model/setup_workspace.h"

namespace calvora {

// The flux operations a scheme calls. The program uses standardFluxOperations();
// tests hand a scheme operations with known fluxes.
struct FluxOperations {
  void (*computeReflectivity)(ModelState& state);
  void (*evaluateShortwave)(ModelState& state, const SetupWorkspace& setup, int32_t step);
  void (*evaluateHeatExchange)(ModelState& state, const SetupWorkspace& setup, int32_t step,
                               const Series& waterTemperature);
};

const FluxOperations& standardFluxOperations();

// Sets the ten flux series of the fine grid and the four shortwave side vectors to
// nodeCount zeros (so that a shortwave call that leaves early still gives zero
// shortwave, and a net shortwave not yet assembled reads zero).
void sizeFineGridResults(ModelState& state);

// Direct then diffuse shortwave of both sides for step; leaves the four side vectors.
void evaluateShortwave(ModelState& state, const SetupWorkspace& setup, int32_t step);

// Longwave, latent, sensible and bed heat from the forcing of step, in this order,
// with the water temperatures of all nodes.
void evaluateHeatExchange(ModelState& state, const SetupWorkspace& setup, int32_t step,
                          const Series& waterTemperature);


// directShortwave and diffuseShortwave from the side of the hour, netShortwave left
// as it is.
void chooseShortwaveSide(ModelState& state, double hourOfDay);

// chooseShortwaveSide, then netShortwave = direct + diffuse.
void assembleShortwave(ModelState& state, double hourOfDay);

inline double totalSurfaceFlux(const ModelState& state, int32_t node) {
  return (((state.netShortwave[node] + state.netLongwave[node]) + state.latentHeatFlux[node]) +
          state.sensibleHeatFlux[node]) +
         state.bedHeatFlux[node];
}

// The mean of the temperatures, in single precision, on the console (stream form)
// and in the run log ("%f"), after the label.
void reportAverage(const char* label, const Series& waterTemperature);

// "<step> time step out of <stepCount> completed." on the console and in the run log.
void reportProgress(int32_t step, int32_t stepCount);

inline constexpr const char* kAverageLabel = "*** The Average of the initialT_T0:  ";
inline constexpr const char* kPredictorAverageLabel = "*** The Average of the T_K1:  ";

}  // namespace calvora
