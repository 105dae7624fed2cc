#include "physical/partitioned_tridiagonal.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <utility>

#include "physical/vector_clones.h"

namespace calvora {

namespace {

using M = PartitionedTridiagonal;
constexpr std::size_t K = M::kLanes;

// A spike below this magnitude is held at zero: its product with any value of the
// solution is far below the rounding of that value (and would be subnormal soon).
constexpr double kNegligibleSpike = 1e-280;

// The rows of chunk c: [begin, end), stretches of `stretch` rows starting at begin + k
// stretch; the last stretch runs to end. With fewer rows than lanes, stretch is 0 and the
// last stretch holds the whole chunk.
struct Chunk {
  std::size_t begin, end, stretch;
  std::size_t start(std::size_t k) const { return begin + k * stretch; }
  std::size_t finish(std::size_t k) const { return k + 1 < K ? begin + (k + 1) * stretch : end; }
};

Chunk chunkOf(const M& m, std::size_t c) {
  const std::size_t begin = c * M::kChunkRows;
  const std::size_t end = std::min(m.rows, begin + M::kChunkRows);
  return Chunk{begin, end, (end - begin) / K};
}

// The stretches' chains at once, q rows each from row `begin` (a constant for whole
// chunks, so that each lane's rows lie at a fixed offset). Forward: y becomes each row's
// eliminated value from zero at the stretch's start; backward: y holds the eliminated
// values and becomes the solution from zero beyond the stretch's end.
template <class Stride>
[[gnu::always_inline]] inline void forwardLanes(const M& m, std::size_t begin, Stride q, const double* __restrict b,
                                                double* __restrict y, double (&z)[K]) {
  const double* __restrict rw = m.rhsWeight.data() + begin;
  const double* __restrict lw = m.lowerWeight.data() + begin;
  b += begin;
  y += begin;
  for (std::size_t j = 0; j < q; ++j) {
#pragma GCC unroll 8
    for (std::size_t k = 0; k < K; ++k) {
      const std::size_t i = k * q + j;
      z[k] = rw[i] * b[i] + lw[i] * z[k];
      y[i] = z[k];
    }
  }
}

template <class Stride>
[[gnu::always_inline]] inline void backwardLanes(const M& m, std::size_t begin, Stride q, double* __restrict y,
                                                 double (&w)[K]) {
  const double* __restrict uw = m.upperWeight.data() + begin;
  y += begin;
  for (std::size_t j = q; j-- > 0;) {
#pragma GCC unroll 8
    for (std::size_t k = 0; k < K; ++k) {
      const std::size_t i = k * q + j;
      w[k] = y[i] + uw[i] * w[k];
      y[i] = w[k];
    }
  }
}

using WholeChunkStride = std::integral_constant<std::size_t, M::kChunkRows / K>;

// The spikes of one chunk, its stretches at once: forward, the product of lowerWeight
// from each stretch's start; backward, of upperWeight toward its end.
void chunkSpikes(M& m, const Chunk& chunk) {
  const auto negligibleToZero = [](double s) { return std::fabs(s) < kNegligibleSpike ? 0.0 : s; };
  const std::size_t q = chunk.stretch;
  double forward[K], backward[K];
  for (std::size_t k = 0; k < K; ++k) forward[k] = backward[k] = 1.0;
  for (std::size_t j = 0; j < q; ++j) {
    for (std::size_t k = 0; k < K; ++k) {
      const std::size_t i = chunk.begin + k * q + j;
      forward[k] = negligibleToZero(forward[k] * m.lowerWeight[i]);
      m.forwardSpike[i] = forward[k];
    }
  }
  for (std::size_t i = chunk.begin + K * q; i < chunk.end; ++i) {
    forward[K - 1] = negligibleToZero(forward[K - 1] * m.lowerWeight[i]);
    m.forwardSpike[i] = forward[K - 1];
  }
  for (std::size_t i = chunk.end; i-- > chunk.begin + K * q;) {
    backward[K - 1] = negligibleToZero(backward[K - 1] * m.upperWeight[i]);
    m.backwardSpike[i] = backward[K - 1];
  }
  for (std::size_t j = q; j-- > 0;) {
    for (std::size_t k = 0; k < K; ++k) {
      const std::size_t i = chunk.begin + k * q + j;
      backward[k] = negligibleToZero(backward[k] * m.upperWeight[i]);
      m.backwardSpike[i] = backward[k];
    }
  }
}

}  // namespace

PartitionedTridiagonal factoriseTridiagonal(std::size_t n, const double* lower, const double* diagonal,
                                            const double* upper, const double* scale, M storage) {
  M m = std::move(storage);
  m.rows = n;
  m.rhsWeight.resize(n);
  m.lowerWeight.resize(n);
  m.upperWeight.resize(n);
  m.forwardSpike.resize(n);
  m.backwardSpike.resize(n);
  // Thomas's pivots, pivot_i = diagonal_i - lower_i upper_{i-1} / pivot_{i-1}: a division
  // and a subtraction on the chain from row to row, the rest beside it.
  double pivot = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    pivot = i == 0 ? diagonal[0] : diagonal[i] - (lower[i] * upper[i - 1]) / pivot;
    const double inverse = 1.0 / pivot;
    m.rhsWeight[i] = scale[i] * inverse;
    m.lowerWeight[i] = lower[i] * inverse;
    m.upperWeight[i] = i + 1 < n ? upper[i] * inverse : 0.0;
  }
  for (std::size_t c = 0; c < m.chunkCount(); ++c) chunkSpikes(m, chunkOf(m, c));
  return m;
}

CALVORA_VECTOR_CLONES double eliminateChunk(const M& m, std::size_t c, const double* __restrict b, double before,
                                            double* __restrict y) {
  const Chunk chunk = chunkOf(m, c);
  const double* __restrict rw = m.rhsWeight.data();
  const double* __restrict lw = m.lowerWeight.data();
  if (chunk.stretch == 0) {
    for (std::size_t i = chunk.begin; i < chunk.end; ++i) {
      before = rw[i] * b[i] + lw[i] * before;
      y[i] = before;
    }
    return before;
  }
  // The stretches at once, each from zero but the first, which continues the chunk before.
  double z[K] = {};
  z[0] = before;
  const std::size_t q = chunk.stretch;
  if (q == WholeChunkStride::value) {
    forwardLanes(m, chunk.begin, WholeChunkStride{}, b, y, z);
  } else {
    forwardLanes(m, chunk.begin, q, b, y, z);
  }
  for (std::size_t i = chunk.begin + K * q; i < chunk.end; ++i) {
    z[K - 1] = rw[i] * b[i] + lw[i] * z[K - 1];
    y[i] = z[K - 1];
  }
  // The true values ending each stretch, from the stretch before; then every row.
  const double* __restrict spike = m.forwardSpike.data();
  double joined[K];
  joined[0] = z[0];
  for (std::size_t k = 1; k < K; ++k) joined[k] = z[k] + spike[chunk.finish(k) - 1] * joined[k - 1];
  for (std::size_t k = 1; k < K; ++k) {
    const double from = joined[k - 1];
    for (std::size_t i = chunk.start(k); i < chunk.finish(k); ++i) y[i] = y[i] + spike[i] * from;
  }
  return joined[K - 1];
}

CALVORA_VECTOR_CLONES double substituteChunk(const M& m, std::size_t c, double* __restrict y, double after) {
  const Chunk chunk = chunkOf(m, c);
  const double* __restrict uw = m.upperWeight.data();
  const std::size_t q = chunk.stretch;
  double w[K] = {};
  w[K - 1] = after;
  for (std::size_t i = chunk.end; i-- > chunk.begin + K * q;) {
    w[K - 1] = y[i] + uw[i] * w[K - 1];
    y[i] = w[K - 1];
  }
  if (q == 0) return w[K - 1];
  if (q == WholeChunkStride::value) {
    backwardLanes(m, chunk.begin, WholeChunkStride{}, y, w);
  } else {
    backwardLanes(m, chunk.begin, q, y, w);
  }
  // The true values starting each stretch, from the stretch after; then every row.
  const double* __restrict spike = m.backwardSpike.data();
  double joined[K];
  joined[K - 1] = w[K - 1];
  for (std::size_t k = K - 1; k-- > 0;) joined[k] = w[k] + spike[chunk.start(k)] * joined[k + 1];
  for (std::size_t k = 0; k + 1 < K; ++k) {
    const double from = joined[k + 1];
    for (std::size_t i = chunk.start(k); i < chunk.finish(k); ++i) y[i] = y[i] + spike[i] * from;
  }
  return joined[0];
}

void solveTridiagonal(const M& m, double boundary, const double* b, double* x) {
  double carry = boundary;
  for (std::size_t c = 0; c < m.chunkCount(); ++c) carry = eliminateChunk(m, c, b, carry, x);
  carry = 0.0;
  for (std::size_t c = m.chunkCount(); c-- > 0;) carry = substituteChunk(m, c, x, carry);
}

}  // namespace calvora
