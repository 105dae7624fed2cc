#include "physical/transport.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "physical/vector_clones.h"

namespace calvora {

namespace {

// The flux through the face below cell i in one advection sub-step (m3 K/s): the limited
// temperature of cell i (t[n + 1] copies the last cell) carried by the face's discharge.
[[gnu::always_inline]] inline double faceFlux(const AdvectionInterval& in, const double* __restrict t, std::size_t i) {
  const double a = t[i + 1] - t[i];
  const double b = t[i + 2] - t[i + 1];
  // Monotonised-central limited difference: 0 at an extremum, else the smallest of
  // 2a, (a + b) / 2 and 2b in magnitude, with their common sign.
  const double size = std::min(std::min(std::fabs(a + a), std::fabs(b + b)), 0.5 * std::fabs(a + b));
  const double limited = a * b > 0.0 ? std::copysign(size, a) : 0.0;
  return in.faceDischarge[i + 1] * (t[i + 1] + in.limiterWeight[i] * limited);
}

// The fluxes through the faces below cells [begin, end).
[[gnu::always_inline]] inline void faceFluxes(const AdvectionInterval& in, const double* __restrict t, double* __restrict flux, std::size_t begin,
                std::size_t end) {
  for (std::size_t i = begin; i < end; ++i) flux[i + 1] = faceFlux(in, t, i);
}

// Cells [begin, end) after one advection sub-step: each cell's heat updated from its face
// fluxes, its sources and the water lost at its temperature, its volume grown.
template <bool withLoss>
[[gnu::always_inline]] inline void advectCells(const AdvectionInterval& in, double* __restrict t, double* __restrict v,
                 const double* __restrict flux, double* __restrict lossHeat, std::size_t begin, std::size_t end) {
  const double dt = in.dt;
  const double* __restrict rate = in.volumeRate;
  const double* __restrict source = in.source;
  const double* __restrict loss = in.loss;
  for (std::size_t i = begin; i < end; ++i) {
    const double here = t[i + 1];
    const double next = v[i] + dt * rate[i];
    double gained = (flux[i] - flux[i + 1]) + source[i];
    if constexpr (withLoss) {
      gained = gained + loss[i] * here;
      lossHeat[i] += loss[i] * here;
    }
    t[i + 1] = (v[i] * here + dt * gained) / next;
    v[i] = next;
  }
}

[[gnu::always_inline]] inline void advectCells(const AdvectionInterval& in, AdvectionState& s, std::size_t begin,
                                               std::size_t end) {
  if (in.anyLoss) {
    advectCells<true>(in, s.temperature, s.volume, s.flux, s.lossHeat, begin, end);
  } else {
    advectCells<false>(in, s.temperature, s.volume, s.flux, s.lossHeat, begin, end);
  }
}

// Back substitution of the dispersion's system from the last chunk up (x holds the
// eliminated values, cells + 1 elements), applying the face fluxes of the solution (m3 K:
// into cell i through its upstream face, none through the downstream face) to each cell
// as soon as the solution on both its sides is known. Returns the heat entering through
// face 0.
[[gnu::always_inline]] inline double substituteAndApply(const DispersionSystem& d, double upstream, double* __restrict x,
                          double* __restrict cell, const double* __restrict volume) {
  const std::size_t n = d.cells;
  const double* __restrict f = d.flow.data();
  x[n] = 0.0;  // beyond the downstream face, which carries no flow
  double after = 0.0;
  for (std::size_t c = d.matrix.chunkCount(); c-- > 0;) {
    after = substituteChunk(d.matrix, c, x, after);
    const std::size_t begin = c * PartitionedTridiagonal::kChunkRows;
    const std::size_t end = std::min(n, begin + PartitionedTridiagonal::kChunkRows + 1);
    for (std::size_t i = begin + 1; i < end; ++i) {
      const double into = f[i] * (x[i - 1] - x[i]);
      const double below = f[i + 1] * (x[i] - x[i + 1]);
      cell[i] = cell[i] + (into - below) / volume[i];
    }
  }
  const double entering = f[0] * (upstream - x[0]);
  cell[0] = cell[0] + (entering - f[1] * (x[0] - x[1])) / volume[0];
  return entering;
}

}  // namespace

CALVORA_VECTOR_CLONES void advect(const AdvectionInterval& in, AdvectionState& s, int steps) {
  const std::size_t n = in.cells;
  double* __restrict t = s.temperature;
  t[0] = in.upstreamTemperature;
  s.flux[0] = in.faceDischarge[0] * in.upstreamTemperature;
  double outflow = 0.0;
  for (int step = 0; step < steps; ++step) {
    t[n + 1] = t[n];
    faceFluxes(in, t, s.flux, 0, n);
    advectCells(in, s, 0, n);
    outflow += s.flux[n];
  }
  s.outflowHeat += outflow;
}

DispersionSystem factoriseDispersion(std::size_t n, double dt, const double* exchange, const double* volume,
                                     DispersionSystem storage) {
  DispersionSystem d = std::move(storage);
  d.cells = n;
  d.flow.resize(n + 1);
  for (std::size_t i = 0; i < n; ++i) d.flow[i] = dt * exchange[i];
  d.flow[n] = 0.0;
  // Row i: (V_i + f_i + f_{i+1}) x_i - f_i x_{i-1} - f_{i+1} x_{i+1} = V_i T_i, x_{-1} the
  // upstream temperature, f_n = 0.
  d.diagonal.resize(n);
  for (std::size_t i = 0; i < n; ++i) d.diagonal[i] = volume[i] + (d.flow[i] + d.flow[i + 1]);
  d.matrix = factoriseTridiagonal(n, d.flow.data(), d.diagonal.data(), d.flow.data() + 1, volume, std::move(d.matrix));
  return d;
}

CALVORA_VECTOR_CLONES double disperse(const DispersionSystem& d, double upstream, double* t, const double* volume,
                DispersionScratch& scratch) {
  scratch.solution.resize(d.cells + 1);
  double* x = scratch.solution.data();
  double before = upstream;
  for (std::size_t c = 0; c < d.matrix.chunkCount(); ++c) before = eliminateChunk(d.matrix, c, t + 1, before, x);
  return substituteAndApply(d, upstream, x, t + 1, volume);
}

CALVORA_VECTOR_CLONES double advectAndDisperse(const AdvectionInterval& in, AdvectionState& s,
                                               const DispersionSystem& d,
                         double upstreamTemperature, DispersionScratch& scratch) {
  const std::size_t n = in.cells;
  scratch.solution.resize(n + 1);
  double* x = scratch.solution.data();
  double* t = s.temperature;
  t[0] = in.upstreamTemperature;
  t[n + 1] = t[n];
  s.flux[0] = in.faceDischarge[0] * in.upstreamTemperature;
  s.flux[1] = faceFlux(in, t, 0);
  // Chunk by chunk, while its cells are in cache: the fluxes below its cells but the
  // first (and below the next chunk's first cell, which still holds its old temperature),
  // its cells' advection, then its rows of the dispersion's forward elimination.
  double before = upstreamTemperature;
  for (std::size_t c = 0; c < d.matrix.chunkCount(); ++c) {
    const std::size_t begin = c * PartitionedTridiagonal::kChunkRows;
    const std::size_t end = std::min(n, begin + PartitionedTridiagonal::kChunkRows);
    faceFluxes(in, t, s.flux, begin + 1, std::min(n, end + 1));
    advectCells(in, s, begin, end);
    before = eliminateChunk(d.matrix, c, t + 1, before, x);
  }
  s.outflowHeat += s.flux[n];
  return substituteAndApply(d, upstreamTemperature, x, t + 1, s.volume);
}

}  // namespace calvora
