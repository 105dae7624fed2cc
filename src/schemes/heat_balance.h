// What the two fine-grid schemes share: the flux operations of one step in their
// fixed order, the bank side chosen by hour of day, the total surface flux, the
// average line of the time loop, and the result value they return. The
// fluxes of the step are a FineGridFluxes value the scheme owns (one value per node,
// the step last evaluated); the results hold only the matrices the result files show.
#pragma once

#include <cstdint>

#include "base/reporter.h"
#include "base/series.h"
#include "fluxes/fine_grid_fluxes.h"
#include "model/scheme_inputs.h"

namespace calvora {

// What Crank-Nicolson and Runge-Kutta write, [node][step]: the two result files.
struct FineGridResults {
  Matrix waterTemperature;  // degrees Celsius
  Matrix totalEnergyFlux;   // Crank-Nicolson: W/m2 x 60; Runge-Kutta: W/m2
};

// nodeCount x stepCount zeros, the temperature of step 0 at initialTemperature.
FineGridResults startingResults(int32_t nodeCount, int32_t stepCount, double initialTemperature);

// The flux operations a scheme calls. The program uses standardFluxOperations();
// tests hand a scheme operations with known fluxes.
struct FluxOperations {
  // Writes the four series of sides for step.
  void (*evaluateShortwave)(const SchemeInputs& in, int32_t step,
                            ShortwaveSides& sides, Reporter& reporter);
  // Writes the longwave, latent, sensible and bed heat of fluxes for step, reading its
  // net shortwave as it stands.
  void (*evaluateHeatExchange)(const SchemeInputs& in, int32_t step,
                               const Series& waterTemperature, FineGridFluxes& fluxes,
                               Reporter& reporter);
};

const FluxOperations& standardFluxOperations();

// Direct then diffuse shortwave of both sides for step.
void evaluateShortwave(const SchemeInputs& in, int32_t step,
                       ShortwaveSides& sides, Reporter& reporter);

// Longwave, latent, sensible and bed heat from the forcing of step, in this order,
// with the water temperatures of all nodes; the latent heat reads fluxes.netShortwave.
void evaluateHeatExchange(const SchemeInputs& in, int32_t step,
                          const Series& waterTemperature, FineGridFluxes& fluxes, Reporter& reporter);

// fluxes.direct and fluxes.diffuse from the side of the hour, netShortwave left as it is.
void chooseShortwaveSide(FineGridFluxes& fluxes, double hourOfDay);

// chooseShortwaveSide, then netShortwave = direct + diffuse.
void assembleShortwave(FineGridFluxes& fluxes, double hourOfDay);

inline double totalSurfaceFlux(const FineGridFluxes& fluxes, int32_t node) {
  return (((fluxes.netShortwave[node] + fluxes.netLongwave[node]) + fluxes.latentHeat[node]) +
          fluxes.sensibleHeat[node]) +
         fluxes.bedHeat[node];
}

// The mean of the temperatures, in single precision, on the console (stream form)
// and in the run log ("%f"), after the label.
void reportAverage(Reporter& reporter, const char* label, const Series& waterTemperature);

inline constexpr const char* kAverageLabel = "*** The Average of the initialT_T0:  ";
inline constexpr const char* kPredictorAverageLabel = "*** The Average of the T_K1:  ";

}  // namespace calvora
