// Linear systems of the Crank-Nicolson scheme: a banded elimination of tridiagonal
// systems that gives, bit for bit, the solution of the dense Gaussian elimination
// with partial pivoting of the same n × (n + 1) augmented matrix, in O(n) time and
// memory, whatever the values (zeros, infinities and NaN included).
#pragma once

#include "base/series.h"

namespace calvora {

// Row r reads lower[r] × x[r−1] + diagonal[r] × x[r] + upper[r] × x[r+1] = rightHandSide[r];
// lower[0] and upper[n−1] are not part of the system.
struct TridiagonalSystem {
  Series lower, diagonal, upper, rightHandSide;
  void resize(std::size_t n);
};

// Work storage of the banded elimination, reused from step to step: the pivot rows of
// the eliminated system, row i holding its entries in columns i, i + 1, i + 2, its
// common value in the columns beyond (a zero or NaN) and its right-hand side.
struct TridiagonalSolver {
  Series pivotDiagonal, pivotFirstUpper, pivotSecondUpper, pivotBeyond, pivotRightHandSide;
  void resize(std::size_t n);
};

// Solves the system into solution (n values; the system is not modified). Pivot rows
// are chosen as the dense elimination chooses them (the first row of the largest
// magnitude in the column), and every entry outside the band that the dense
// elimination would touch is carried as the one value it shares with its neighbours.
void solveTridiagonal(const TridiagonalSystem& system, TridiagonalSolver& solver, Series& solution);

}  // namespace calvora
