// The dense Gaussian elimination with partial pivoting, written out independently of
// the product's solvers: the reference against which their solutions are compared bit
// for bit.
#pragma once

#include <cmath>
#include <utility>

#include "base/series.h"

namespace calvora::testing {

// Solves the n x (n + 1) augmented matrix m (taken by value).
inline Series referenceElimination(Matrix m) {
  const int n = static_cast<int>(m.size());
  for (int i = 0; i < n; ++i) {
    int p = i;
    for (int k = i; k < n; ++k) {
      if (std::fabs(m[k][i]) > std::fabs(m[p][i])) p = k;
    }
    for (int c = i; c <= n; ++c) std::swap(m[i][c], m[p][c]);
    for (int k = i + 1; k < n; ++k) {
      double f = -(m[k][i] / m[i][i]);
      m[k][i] = 0;
      for (int c = i + 1; c <= n; ++c) m[k][c] = f * m[i][c] + m[k][c];
    }
  }
  Series x(n, 0.0);
  for (int a = n - 1; a >= 0; --a) {
    x[a] = m[a][n] / m[a][a];
    for (int b = a - 1; b >= 0; --b) m[b][n] = m[b][n] - m[b][a] * x[a];
  }
  return x;
}

}  // namespace calvora::testing
