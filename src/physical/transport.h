// The finite-volume kernels of the physical scheme on n cells of one reach:
// - advection: one explicit sub-step, upwind with a monotonised-central-limited Lax-Wendroff
//   correction of the face temperature (total-variation diminishing for Courant
//   numbers up to 1), heat updated as (V T)^{n+1} = (V T)^n + dt (face fluxes + sources)
//   so that heat is conserved exactly and, with face discharges that satisfy
//   continuity, a uniform temperature stays uniform;
// - dispersion: implicit (backward Euler) steps, a tridiagonal solve in O(n), the same
//   face flux on both sides of every face, the upstream face held at the boundary
//   temperature and no dispersion through the downstream face.
// Arrays are contiguous so that the loops vectorise; the kernels are compiled for several
// vector widths (vector_clones.h), each giving the same bits.
#pragma once

#include <cstddef>
#include <vector>

#include "physical/partitioned_tridiagonal.h"

namespace calvora {

// The inputs of a run of advection sub-steps over one flux interval.
struct AdvectionInterval {
  std::size_t cells = 0;
  double dt = 0.0;                  // s, one sub-step
  const double* faceDischarge;      // cells + 1: face 0 upstream of cell 0, face i + 1 below cell i, m3/s
  const double* limiterWeight;      // cells: (1 - Courant number of the cell's outflow) / 2
  const double* source;             // cells: heat sources held over the interval, m3 K/s
  const double* loss;               // cells: water leaving at the cell's temperature (<= 0), m3/s
  const double* volumeRate;         // cells: dV/dt, m3/s
  double upstreamTemperature = 0.0; // of the water entering through face 0
  bool anyLoss = true;              // whether some loss[i] is not 0 (the loss terms are skipped otherwise)
};

// Scratch and state. temperature has cells + 2 elements: [0] the upstream boundary,
// [1 .. cells] the cells, [cells + 1] a copy of the last cell. flux has cells + 1.
struct AdvectionState {
  double* temperature;
  double* volume;       // cells, m3
  double* flux;         // cells + 1, m3 K/s of the last sub-step
  double* lossHeat;     // cells: sum over sub-steps of loss x temperature, m3 K/s
  double outflowHeat = 0.0;  // sum over sub-steps of the downstream face's flux, m3 K/s
};

// Runs steps sub-steps.
void advect(const AdvectionInterval& interval, AdvectionState& state, int steps);

// Implicit (backward Euler) dispersion over sub-steps of length dt. exchange[i] = A D / dx
// of face i (m3/s): face 0 the upstream boundary face, half a cell from the first
// centre, held at the upstream temperature; face i between cells i - 1 and i; the
// downstream face carries none. The tridiagonal system is factorised once for the
// volumes given to factoriseDispersion (partitioned_tridiagonal.h); each disperse call
// solves it for the current temperatures and applies the face fluxes of that solution to
// the current volumes, so that the step conserves heat exactly whatever the volumes have
// become since.
struct DispersionSystem {
  std::size_t cells = 0;
  std::vector<double> flow;      // dt x exchange, cells + 1 (the downstream face's 0 last)
  std::vector<double> diagonal;  // V + f_i + f_{i+1} of each row, m3
  PartitionedTridiagonal matrix;
};
// storage: an earlier system whose memory the new one takes over (a system a flux
// interval on a long reach would otherwise allocate anew).
DispersionSystem factoriseDispersion(std::size_t cells, double dt, const double* exchange, const double* volume,
                                     DispersionSystem storage = {});

// The solution of one disperse call, kept between calls only to reuse its storage.
struct DispersionScratch {
  std::vector<double> solution;
};

// One step. temperature as in AdvectionState (cells + 2), volume the cells' current
// volumes. Returns the heat entering through face 0, m3 K.
double disperse(const DispersionSystem& system, double upstreamTemperature, double* temperature,
                const double* volume, DispersionScratch& scratch);

// One advection sub-step (advect with steps = 1) followed by one dispersion step
// (disperse on the advected state), with the same operations, chunk by chunk of the
// solver's while each is in cache; returns the heat the dispersion let in through face 0.
double advectAndDisperse(const AdvectionInterval& interval, AdvectionState& state, const DispersionSystem& system,
                         double upstreamTemperature, DispersionScratch& scratch);

}  // namespace calvora
