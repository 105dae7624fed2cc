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

double disperse(std::size_t n, double dt, const double* k, const double* v, double upstream, double* t,
                double* scratch) {
  // Rows: (V_i + dt (k_i + k_{i+1})) T_i - dt k_i T_{i-1} - dt k_{i+1} T_{i+1} = V_i T_i,
  // with k_n = 0 and T_{-1} the upstream temperature. Thomas elimination, forward then back.
  double* c = scratch;      // modified super-diagonal
  double* d = scratch + n;  // modified right-hand side
  double* cell = t + 1;
  double previousC = 0.0, previousD = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    const double lower = i == 0 ? 0.0 : -dt * k[i];
    const double upper = i + 1 < n ? -dt * k[i + 1] : 0.0;
    const double diagonal = v[i] + dt * (k[i] + (i + 1 < n ? k[i + 1] : 0.0));
    double rhs = v[i] * cell[i];
    if (i == 0) rhs += dt * k[0] * upstream;
    const double pivot = diagonal - lower * previousC;
    c[i] = upper / pivot;
    d[i] = (rhs - lower * previousD) / pivot;
    previousC = c[i];
    previousD = d[i];
  }
  cell[n - 1] = d[n - 1];
  for (std::size_t i = n - 1; i-- > 0;) cell[i] = d[i] - c[i] * cell[i + 1];
  return dt * k[0] * (upstream - cell[0]);
}

}  // namespace calvora
