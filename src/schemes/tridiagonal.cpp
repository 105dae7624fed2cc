#include "schemes/tridiagonal.h"

#include <cmath>

namespace calvora {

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
  pivotBeyond.assign(n, 0.0);
  pivotRightHandSide.assign(n, 0.0);
}

namespace {

// What the dense elimination does outside the band. At step i it adds
// factor × (pivot row) to every row below; for the rows below row i + 1 the entry in
// column i is one of the matrix's zeros (or a NaN that reached it), so their factor is
// a zero or NaN and what they receive, term by term, is a zero or a NaN: it leaves a
// nonzero entry alone, turns −0 into +0 when the term is +0, and replaces the entry by
// the term when the term is NaN. All of these rows receive the same terms in a
// column, and all columns beyond the pivot row's band receive the same term, so the
// elimination carries one running sum for them and a few for the columns at the band.
struct ZeroTerms {
  double sum = -0.0;  // no terms: −0 added to any value leaves it as it is

  void add(double term) {
    if (std::isnan(term)) {
      sum = term;
    } else if (!std::isnan(sum) && !std::signbit(term)) {
      sum = 0.0;
    }
  }
  // The entry after all terms, as the dense elimination's term + entry leaves it.
  double onto(double entry) const { return sum + entry; }
};

ZeroTerms plus(ZeroTerms terms, double term) {
  terms.add(term);
  return terms;
}

// The solved unknowns beyond a row's band in back substitution: the first that is not
// finite (the unknowns are visited from the last) and one of each sign among the rest.
struct SolvedBeyond {
  bool any = false, hasNonFinite = false, hasNegative = false, hasPositive = false;
  double nonFinite = 0.0, negative = 0.0, positive = 0.0;

  void add(double x) {
    any = true;
    if (!std::isfinite(x)) {
      if (!hasNonFinite) nonFinite = x, hasNonFinite = true;
    } else if (std::signbit(x)) {
      negative = x, hasNegative = true;
    } else {
      positive = x, hasPositive = true;
    }
  }
  // An unknown whose product with the row's common value beyond the band, subtracted
  // from the right-hand side, gives what all of them subtracted in turn give: a NaN
  // once any product is NaN, and +0 from −0 once any product is −0.
  double representative(double beyond) const {
    if (hasNonFinite && !std::isnan(beyond)) return nonFinite;
    const bool beyondNegative = std::signbit(beyond);
    if (beyondNegative && hasPositive) return positive;
    if (!beyondNegative && hasNegative) return negative;
    return hasPositive ? positive : negative;
  }
};

}  // namespace

// Elimination step i sees two rows with entries of their own in column i: the current
// row i (columns i and i + 1, and its common value beyond) and row i + 1, untouched
// but for the terms of the steps before (columns i, i + 1, i + 2). The dense pivot
// search picks row i + 1 only when its entry is strictly larger in magnitude; the rows
// further down hold a zero or NaN in column i and are never picked.
void solveTridiagonal(const TridiagonalSystem& system, TridiagonalSolver& solver, Series& solution) {
  const std::size_t n = system.diagonal.size();
  if (n == 0) return;
  if (solver.pivotDiagonal.size() != n) solver.resize(n);
  if (solution.size() != n) solution.resize(n);
  double* u0 = solver.pivotDiagonal.data();
  double* u1 = solver.pivotFirstUpper.data();
  double* u2 = solver.pivotSecondUpper.data();
  double* uw = solver.pivotBeyond.data();
  double* ur = solver.pivotRightHandSide.data();
  const double* lower = system.lower.data();
  const double* diagonal = system.diagonal.data();
  const double* upper = system.upper.data();
  const double* rhs = system.rightHandSide.data();

  // Terms received by the rows below the near row: in the columns beyond the band up
  // to the steps i − 1, i − 2 and i − 3, in the right-hand side up to i − 1, and in the
  // columns at the band of the two steps before.
  ZeroTerms beyond1, beyond2, beyond3, rightHandSideTerms;
  double firstUpperTerm1 = -0.0, secondUpperTerm1 = -0.0, secondUpperTerm2 = -0.0;
  bool hasStep1 = false, hasStep2 = false;

  double rowDiagonal = diagonal[0];
  double rowUpper = n > 1 ? upper[0] : 0.0;
  double rowBeyond = 0.0;
  double rowRhs = rhs[0];
  for (std::size_t i = 0; i + 1 < n; ++i) {
    const bool hasSecond = i + 2 < n;
    const bool hasBeyond = i + 3 < n;

    // Row i + 1 as the steps before have left it.
    ZeroTerms atLower = beyond3;
    if (hasStep2) atLower.add(secondUpperTerm2);
    if (hasStep1) atLower.add(firstUpperTerm1);
    const ZeroTerms atDiagonal = hasStep1 ? plus(beyond2, secondUpperTerm1) : beyond2;
    const double nextLower = atLower.onto(lower[i + 1]);
    const double nextDiagonal = atDiagonal.onto(diagonal[i + 1]);
    const double nextUpper = hasSecond ? beyond1.onto(upper[i + 1]) : 0.0;
    const double nextBeyond = beyond1.onto(0.0);
    const double nextRhs = rightHandSideTerms.onto(rhs[i + 1]);
    const double below = atLower.onto(0.0);  // column i of the rows further down

    double p0, p1, p2, pw, pr, q0, q1, q2, qw, qr;
    if (std::fabs(nextLower) > std::fabs(rowDiagonal)) {
      p0 = nextLower, p1 = nextDiagonal, p2 = nextUpper, pw = nextBeyond, pr = nextRhs;
      q0 = rowDiagonal, q1 = rowUpper, q2 = rowBeyond, qw = rowBeyond, qr = rowRhs;
    } else {
      p0 = rowDiagonal, p1 = rowUpper, p2 = rowBeyond, pw = rowBeyond, pr = rowRhs;
      q0 = nextLower, q1 = nextDiagonal, q2 = nextUpper, qw = nextBeyond, qr = nextRhs;
    }
    const double factor = -(q0 / p0);
    rowDiagonal = factor * p1 + q1;
    rowUpper = hasSecond ? factor * p2 + q2 : 0.0;
    rowBeyond = hasBeyond ? factor * pw + qw : 0.0;
    rowRhs = factor * pr + qr;

    u0[i] = p0;
    u1[i] = p1;
    u2[i] = hasSecond ? p2 : 0.0;
    uw[i] = pw;
    ur[i] = pr;

    const double belowFactor = -(below / p0);
    beyond3 = beyond2;
    beyond2 = beyond1;
    beyond1.add(belowFactor * pw);
    rightHandSideTerms.add(belowFactor * pr);
    secondUpperTerm2 = secondUpperTerm1;
    secondUpperTerm1 = belowFactor * p2;
    firstUpperTerm1 = belowFactor * p1;
    hasStep2 = hasStep1;
    hasStep1 = true;
  }
  u0[n - 1] = rowDiagonal;
  ur[n - 1] = rowRhs;

  double* x = solution.data();
  x[n - 1] = ur[n - 1] / u0[n - 1];
  SolvedBeyond solved;
  for (std::size_t a = n - 1; a-- > 0;) {
    double value = ur[a];
    if (a + 3 < n) {
      solved.add(x[a + 3]);
      value = value - uw[a] * solved.representative(uw[a]);
    }
    if (a + 2 < n) value = value - u2[a] * x[a + 2];
    value = value - u1[a] * x[a + 1];
    x[a] = value / u0[a];
  }
}

}  // namespace calvora
