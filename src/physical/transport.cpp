#include "physical/transport.h"

#include <algorithm>
#include <cmath>

namespace calvora {

namespace {

// The face fluxes of one advection sub-step (m3 K/s): face 0 carries the upstream
// water, face i + 1 the limited temperature of cell i (t[n + 1] copies the last cell).
inline void advectiveFluxes(const AdvectionInterval& in, double* __restrict t, double* __restrict flux) {
  const std::size_t n = in.cells;
  const double* __restrict f = in.faceDischarge;
  const double* __restrict w = in.limiterWeight;
  t[n + 1] = t[n];
  for (std::size_t i = 0; i < n; ++i) {
    const double a = t[i + 1] - t[i];
    const double b = t[i + 2] - t[i + 1];
    // Monotonised-central limited difference: 0 at an extremum, else the smallest of
    // 2a, (a + b) / 2 and 2b in magnitude, with their common sign.
    const double size = std::min(std::min(std::fabs(a + a), std::fabs(b + b)), 0.5 * std::fabs(a + b));
    const double limited = a * b > 0.0 ? std::copysign(size, a) : 0.0;
    flux[i + 1] = f[i + 1] * (t[i + 1] + w[i] * limited);
  }
}

// Cell i after one advection sub-step: its heat updated from the face fluxes, the
// sources and the water lost at its temperature, its volume grown; returns the new
// temperature.
inline double advectCell(const AdvectionInterval& in, double* __restrict t, double* __restrict v,
                         const double* __restrict flux, double* __restrict lossHeat, std::size_t i) {
  const double here = t[i + 1];
  const double next = v[i] + in.dt * in.volumeRate[i];
  const double heat = v[i] * here + in.dt * (((flux[i] - flux[i + 1]) + in.source[i]) + in.loss[i] * here);
  lossHeat[i] += in.loss[i] * here;
  t[i + 1] = heat / next;
  v[i] = next;
  return t[i + 1];
}

// One row of the dispersion's forward sweep: x_i from the cell's temperature and x_{i-1}
// (the upstream temperature for the first cell).
inline double forwardRow(const DispersionSystem& d, std::size_t i, double cellTemperature, double previous) {
  return (d.factorVolume[i] * cellTemperature + d.flow[i] * previous) * d.inversePivot[i];
}

// Back substitution from the last cell up, applying the face fluxes of the solution
// (m3 K: g into cell i through its upstream face, none through the downstream face) to
// each cell as soon as both its faces are known: the same operations as three separate
// passes, in one, while the substitution's chain of dependent steps runs. Returns the
// heat entering through face 0.
inline double substituteAndApply(const DispersionSystem& d, double upstream, double* __restrict x,
                                 double* __restrict cell, const double* __restrict volume) {
  const std::size_t n = d.cells;
  const double* __restrict f = d.flow.data();
  const double* __restrict c = d.upperFactor.data();
  double below = 0.0;      // the flux through the downstream face of cell i + 1
  double next = x[n - 1];  // the solution of cell i + 1
  for (std::size_t i = n - 1; i-- > 0;) {
    const double here = x[i] - c[i] * next;
    x[i] = here;
    const double into = f[i + 1] * (here - next);
    cell[i + 1] = cell[i + 1] + (into - below) / volume[i + 1];
    below = into;
    next = here;
  }
  const double entering = f[0] * (upstream - x[0]);
  cell[0] = cell[0] + (entering - below) / volume[0];
  return entering;
}

}  // namespace

void advect(const AdvectionInterval& in, AdvectionState& s, int steps) {
  const std::size_t n = in.cells;
  double* __restrict t = s.temperature;
  t[0] = in.upstreamTemperature;
  s.flux[0] = in.faceDischarge[0] * in.upstreamTemperature;
  double outflow = 0.0;
  for (int step = 0; step < steps; ++step) {
    advectiveFluxes(in, t, s.flux);
    for (std::size_t i = 0; i < n; ++i) advectCell(in, t, s.volume, s.flux, s.lossHeat, i);
    outflow += s.flux[n];
  }
  s.outflowHeat += outflow;
}

DispersionSystem factoriseDispersion(std::size_t n, double dt, const double* exchange, const double* volume) {
  DispersionSystem d;
  d.cells = n;
  d.flow.resize(n);
  d.factorVolume.assign(volume, volume + n);
  d.upperFactor.resize(n);
  d.inversePivot.resize(n);
  for (std::size_t i = 0; i < n; ++i) d.flow[i] = dt * exchange[i];
  // Row i: (V_i + f_i + f_{i+1}) x_i - f_i x_{i-1} - f_{i+1} x_{i+1} = V_i T_i (+ f_0 T_up),
  // f_n = 0. Thomas elimination: the pivots and modified super-diagonal once.
  double previousUpper = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    const double below = i + 1 < n ? d.flow[i + 1] : 0.0;
    const double lower = i == 0 ? 0.0 : -d.flow[i];
    const double pivot = (volume[i] + (d.flow[i] + below)) - lower * previousUpper;
    d.inversePivot[i] = 1.0 / pivot;
    d.upperFactor[i] = -below * d.inversePivot[i];
    previousUpper = d.upperFactor[i];
  }
  return d;
}

double disperse(const DispersionSystem& d, double upstream, double* t, const double* volume,
                DispersionScratch& scratch) {
  const std::size_t n = d.cells;
  scratch.solution.resize(n);
  double* __restrict x = scratch.solution.data();
  double* __restrict cell = t + 1;
  double previous = upstream;
  for (std::size_t i = 0; i < n; ++i) {
    previous = forwardRow(d, i, cell[i], previous);
    x[i] = previous;
  }
  return substituteAndApply(d, upstream, x, cell, volume);
}

double advectAndDisperse(const AdvectionInterval& in, AdvectionState& s, const DispersionSystem& d,
                         double upstreamTemperature, DispersionScratch& scratch) {
  const std::size_t n = in.cells;
  scratch.solution.resize(n);
  double* __restrict x = scratch.solution.data();
  double* __restrict t = s.temperature;
  t[0] = in.upstreamTemperature;
  s.flux[0] = in.faceDischarge[0] * in.upstreamTemperature;
  advectiveFluxes(in, t, s.flux);
  // Each cell's advection, then at once its row of the dispersion's forward sweep.
  double previous = upstreamTemperature;
  for (std::size_t i = 0; i < n; ++i) {
    previous = forwardRow(d, i, advectCell(in, t, s.volume, s.flux, s.lossHeat, i), previous);
    x[i] = previous;
  }
  s.outflowHeat += s.flux[n];
  return substituteAndApply(d, upstreamTemperature, x, t + 1, s.volume);
}

}  // namespace calvora
