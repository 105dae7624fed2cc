// Linear systems of the Crank-Nicolson scheme: the dense Gaussian elimination with
// partial pivoting on an augmented matrix, and a banded elimination of tridiagonal
// systems that performs the dense elimination's operations on the band only.
#pragma once

#include "model/series.h"

namespace calvora {

// Dense elimination of an augmented matrix of n rows and n + 1 columns, modified in
// place. The pivot is the first row with the largest magnitude; no zero-pivot test.
Series solveLinearSystem(Matrix& augmented);

// Row r reads lower[r] × x[r−1] + diagonal[r] × x[r] + upper[r] × x[r+1] = rightHandSide[r];
// lower[0] and upper[n−1] are not part of the system.
struct TridiagonalSystem {
  Series lower, diagonal, upper, rightHandSide;
  void resize(std::size_t n);
};

// Work storage of the banded elimination, reused from step to step.
struct TridiagonalSolver {
  Series pivotDiagonal, pivotFirstUpper, pivotSecondUpper, pivotRightHandSide;
  Matrix dense;  // only for systems whose band result is not certainly the dense one
  void resize(std::size_t n);
};

// Solves the system into solution (n values; system and solution are not modified
// otherwise). The result is bit for bit that of solveLinearSystem on the same
// matrix: on a zero pivot, or where a non-finite or zero value arises, whose sign or
// spread the dense elimination decides through the entries outside the band, the
// dense elimination itself is run.
void solveTridiagonal(const TridiagonalSystem& system, TridiagonalSolver& solver, Series& solution);

// The banded elimination alone; returns false where its result may differ from the
// dense one (the cases above), leaving solution with the band result.
bool solveTridiagonalBand(const TridiagonalSystem& system, TridiagonalSolver& solver, Series& solution);

}  // namespace calvora
