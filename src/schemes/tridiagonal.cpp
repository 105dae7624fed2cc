#include "schemes/tridiagonal.h"

#include <cmath>
#include <utility>

namespace calvora {

Series solveLinearSystem(Matrix& m) {
  const std::size_t n = m.size();
  for (std::size_t i = 0; i < n; ++i) {
    std::size_t pivot = i;
    for (std::size_t k = i + 1; k < n; ++k) {
      if (std::fabs(m[k][i]) > std::fabs(m[pivot][i])) pivot = k;
    }
    if (pivot != i) {
      for (std::size_t c = i; c <= n; ++c) std::swap(m[i][c], m[pivot][c]);
    }
    for (std::size_t k = i + 1; k < n; ++k) {
      const double factor = -(m[k][i] / m[i][i]);
      m[k][i] = 0.0;
      for (std::size_t c = i + 1; c <= n; ++c) m[k][c] = factor * m[i][c] + m[k][c];
    }
  }
  Series x(n, 0.0);
  for (std::size_t a = n; a-- > 0;) {
    x[a] = m[a][n] / m[a][a];
    for (std::size_t b = a; b-- > 0;) m[b][n] = m[b][n] - m[b][a] * x[a];
  }
  return x;
}

void TridiagonalSystem::resize(std::size_t n) {
  lower.assign(n, 0.0);
  diagonal.assign(n, 0.0);
  upper.assign(n, 0.0);
  rightHandSide.assign(n, 0.0);
}

void TridiagonalSolver::resize(std::size_t n) {
  pivotDiagonal.assign(n, 0.0);
  pivotFirstUpper.assign(n, 0.0);
  pivotSecondUpper.assign(n, 0.0);
  pivotRightHandSide.assign(n, 0.0);
}

// Elimination step i sees only two rows with entries in column i: the current row i
// (entries in columns i and i + 1, the earlier steps having cleared the rest) and the
// untouched row i + 1 (columns i, i + 1 and i + 2). The dense pivot search picks row
// i + 1 only when its entry is strictly larger in magnitude. The rows further down
// hold zeros in column i; the dense elimination adds zero multiples of the pivot row
// to them, which changes nothing but the sign of zeros as long as every value is
// finite. Those signs reach the solution only through a zero result, so a zero or
// non-finite value anywhere sends the system to the dense elimination.
bool solveTridiagonalBand(const TridiagonalSystem& system, TridiagonalSolver& solver, Series& solution) {
  const std::size_t n = system.diagonal.size();
  if (n == 0) return true;
  if (solver.pivotDiagonal.size() != n) solver.resize(n);
  double* u0 = solver.pivotDiagonal.data();
  double* u1 = solver.pivotFirstUpper.data();
  double* u2 = solver.pivotSecondUpper.data();
  double* ur = solver.pivotRightHandSide.data();
  const double* lower = system.lower.data();
  const double* diagonal = system.diagonal.data();
  const double* upper = system.upper.data();
  const double* rhs = system.rightHandSide.data();

  double finiteCheck = 0.0;
  bool zeroSeen = false;

  double rowDiagonal = diagonal[0];
  double rowUpper = n > 1 ? upper[0] : 0.0;
  double rowRhs = rhs[0];
  for (std::size_t i = 0; i + 1 < n; ++i) {
    const bool hasSecondUpper = i + 2 < n;
    const double nextLower = lower[i + 1];
    const double nextDiagonal = diagonal[i + 1];
    const double nextUpper = hasSecondUpper ? upper[i + 1] : 0.0;
    const double nextRhs = rhs[i + 1];

    double p0, p1, p2, pr, q0, q1, q2, qr;
    if (std::fabs(nextLower) > std::fabs(rowDiagonal)) {
      p0 = nextLower, p1 = nextDiagonal, p2 = nextUpper, pr = nextRhs;
      q0 = rowDiagonal, q1 = rowUpper, q2 = 0.0, qr = rowRhs;
    } else {
      p0 = rowDiagonal, p1 = rowUpper, p2 = 0.0, pr = rowRhs;
      q0 = nextLower, q1 = nextDiagonal, q2 = nextUpper, qr = nextRhs;
    }
    const double factor = -(q0 / p0);
    rowDiagonal = factor * p1 + q1;
    rowUpper = hasSecondUpper ? factor * p2 + q2 : 0.0;
    rowRhs = factor * pr + qr;

    u0[i] = p0;
    u1[i] = p1;
    u2[i] = p2;
    ur[i] = pr;
    finiteCheck += factor + p1 + p2 + pr;
    zeroSeen |= p0 == 0.0;
  }
  u0[n - 1] = rowDiagonal;
  ur[n - 1] = rowRhs;
  zeroSeen |= rowDiagonal == 0.0;

  double* x = solution.data();
  x[n - 1] = ur[n - 1] / u0[n - 1];
  finiteCheck += x[n - 1];
  zeroSeen |= x[n - 1] == 0.0;
  for (std::size_t a = n - 1; a-- > 0;) {
    double value = ur[a];
    if (a + 2 < n) value = value - u2[a] * x[a + 2];
    value = value - u1[a] * x[a + 1];
    x[a] = value / u0[a];
    finiteCheck += x[a];
    zeroSeen |= x[a] == 0.0;
  }
  return std::isfinite(finiteCheck) && !zeroSeen;
}

void solveTridiagonal(const TridiagonalSystem& system, TridiagonalSolver& solver, Series& solution) {
  if (solveTridiagonalBand(system, solver, solution)) return;
  const std::size_t n = system.diagonal.size();
  Matrix& m = solver.dense;
  if (m.size() != n) m.assign(n, Series(n + 1, 0.0));
  for (std::size_t r = 0; r < n; ++r) {
    Series& row = m[r];
    std::fill(row.begin(), row.end(), 0.0);
    if (r > 0) row[r - 1] = system.lower[r];
    row[r] = system.diagonal[r];
    if (r + 1 < n) row[r + 1] = system.upper[r];
    row[n] = system.rightHandSide[r];
  }
  solution = solveLinearSystem(m);
}

}  // namespace calvora
