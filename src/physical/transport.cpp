#include "physical/transport.h"

#include <algorithm>
#include <cmath>

namespace calvora {

void advect(const AdvectionInterval& in, AdvectionState& s, int steps) {
  const std::size_t n = in.cells;
  const double dt = in.dt;
  const double* __restrict f = in.faceDischarge;
  const double* __restrict w = in.limiterWeight;
  const double* __restrict src = in.source;
  const double* __restrict loss = in.loss;
  const double* __restrict rate = in.volumeRate;
  double* __restrict t = s.temperature;
  double* __restrict v = s.volume;
  double* __restrict flux = s.flux;
  double* __restrict lossHeat = s.lossHeat;
  t[0] = in.upstreamTemperature;
  flux[0] = f[0] * in.upstreamTemperature;
  double outflow = 0.0;
  for (int step = 0; step < steps; ++step) {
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
    for (std::size_t i = 0; i < n; ++i) {
      const double here = t[i + 1];
      const double next = v[i] + dt * rate[i];
      const double heat = v[i] * here + dt * (((flux[i] - flux[i + 1]) + src[i]) + loss[i] * here);
      lossHeat[i] += loss[i] * here;
      t[i + 1] = heat / next;
      v[i] = next;
    }
    outflow += flux[n];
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
  const double* __restrict f = d.flow.data();
  const double* __restrict v0 = d.factorVolume.data();
  const double* __restrict c = d.upperFactor.data();
  const double* __restrict p = d.inversePivot.data();
  double* __restrict cell = t + 1;
  double previous = (v0[0] * cell[0] + f[0] * upstream) * p[0];
  x[0] = previous;
  for (std::size_t i = 1; i < n; ++i) {
    previous = (v0[i] * cell[i] + f[i] * previous) * p[i];
    x[i] = previous;
  }
  // Back substitution from the last cell up, applying the face fluxes of the solution
  // (m3 K: g into cell i through its upstream face, none through the downstream face) to
  // each cell as soon as both its faces are known: the same operations as three separate
  // passes, in one, while the substitution's chain of dependent steps runs.
  double below = 0.0;         // the flux through the downstream face of cell i + 1
  double next = x[n - 1];     // the solution of cell i + 1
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

}  // namespace calvora
