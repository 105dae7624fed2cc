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
// chunks, so that each lane's rows lie at a fixed offset).
template <class Stride>
[[gnu::always_inline]] inline void forwardLanes(const M& m, std::size_t begin, Stride q, const double* __restrict b, double* __restrict y,
                  double (&z)[K]) {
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
[[gnu::always_inline]] inline void backwardLanes(const M& m, std::size_t begin, Stride q, double* __restrict y, double (&w)[K]) {
  const double* __restrict u = m.upperFactor.data() + begin;
  y += begin;
  for (std::size_t j = q; j-- > 0;) {
#pragma GCC unroll 8
    for (std::size_t k = 0; k < K; ++k) {
      const std::size_t i = k * q + j;
      w[k] = y[i] - u[i] * w[k];
      y[i] = w[k];
    }
  }
}

using WholeChunkStride = std::integral_constant<std::size_t, M::kChunkRows / K>;

}  // namespace

PartitionedTridiagonal factoriseTridiagonal(std::size_t n, const double* lower, const double* diagonal,
                                            const double* upper, const double* scale, M storage) {
  M m = std::move(storage);
  m.rows = n;
  m.rhsWeight.resize(n);
  m.lowerWeight.resize(n);
  m.upperFactor.resize(n);
  m.forwardSpike.resize(n);
  m.backwardSpike.resize(n);
  double previousUpper = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    const double pivot = diagonal[i] + (i == 0 ? 0.0 : lower[i] * previousUpper);
    const double inverse = 1.0 / pivot;
    m.rhsWeight[i] = scale[i] * inverse;
    m.lowerWeight[i] = lower[i] * inverse;
    m.upperFactor[i] = i + 1 < n ? -upper[i] * inverse : 0.0;
    previousUpper = m.upperFactor[i];
  }
  const auto negligibleToZero = [](double s) { return std::fabs(s) < kNegligibleSpike ? 0.0 : s; };
  for (std::size_t c = 0; c < m.chunkCount(); ++c) {
    const Chunk chunk = chunkOf(m, c);
    for (std::size_t k = 0; k < K; ++k) {
      double forward = 1.0;
      for (std::size_t i = chunk.start(k); i < chunk.finish(k); ++i) {
        forward = negligibleToZero(forward * m.lowerWeight[i]);
        m.forwardSpike[i] = forward;
      }
      double backward = 1.0;
      for (std::size_t i = chunk.finish(k); i-- > chunk.start(k);) {
        backward = negligibleToZero(backward * -m.upperFactor[i]);
        m.backwardSpike[i] = backward;
      }
    }
  }
  return m;
}

CALVORA_VECTOR_CLONES double eliminateChunk(const M& m, std::size_t c, const double* __restrict b, double before, double* __restrict y) {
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
  // Each stretch joined to the true value ending the stretch before it.
  const double* __restrict spike = m.forwardSpike.data();
  double joined = z[0];
  for (std::size_t k = 1; k < K; ++k) {
    const std::size_t end = chunk.finish(k);
    for (std::size_t i = chunk.start(k); i < end; ++i) y[i] = y[i] + spike[i] * joined;
    joined = y[end - 1];
  }
  return joined;
}

CALVORA_VECTOR_CLONES double substituteChunk(const M& m, std::size_t c, double* __restrict y, double after) {
  const Chunk chunk = chunkOf(m, c);
  const double* __restrict u = m.upperFactor.data();
  const std::size_t q = chunk.stretch;
  double w[K] = {};
  w[K - 1] = after;
  for (std::size_t i = chunk.end; i-- > chunk.begin + K * q;) {
    w[K - 1] = y[i] - u[i] * w[K - 1];
    y[i] = w[K - 1];
  }
  if (q == 0) return w[K - 1];
  if (q == WholeChunkStride::value) {
    backwardLanes(m, chunk.begin, WholeChunkStride{}, y, w);
  } else {
    backwardLanes(m, chunk.begin, q, y, w);
  }
  const double* __restrict spike = m.backwardSpike.data();
  double joined = w[K - 1];
  for (std::size_t k = K - 1; k-- > 0;) {
    const std::size_t start = chunk.start(k);
    for (std::size_t i = start; i < chunk.finish(k); ++i) y[i] = y[i] + spike[i] * joined;
    joined = y[start];
  }
  return joined;
}

void solveTridiagonal(const M& m, double boundary, const double* b, double* x) {
  double carry = boundary;
  for (std::size_t c = 0; c < m.chunkCount(); ++c) carry = eliminateChunk(m, c, b, carry, x);
  carry = 0.0;
  for (std::size_t c = m.chunkCount(); c-- > 0;) carry = substituteChunk(m, c, x, carry);
}

}  // namespace calvora
