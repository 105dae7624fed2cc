// A tridiagonal solver for systems factorised once and solved for many right-hand sides
// (the implicit dispersion of the physical scheme). Row i of the system, rows 0 .. n - 1:
//   diagonal_i x_i - lower_i x_{i-1} - upper_i x_{i+1} = scale_i b_i,
// with x_{-1} a boundary value given to each solve and no x_n (upper_{n-1} is not read).
// The matrix must be diagonally dominant (every pivot positive).
//
// Elimination is Thomas's, partitioned: the rows form chunks of kChunkRows, each chunk
// kLanes stretches of equal length (the last takes the remainder). Each stretch is swept
// from a value of zero where it meets the stretch before it, all stretches of a chunk at
// once as independent chains whose latencies overlap; the spikes (the response of a
// stretch's rows to its neighbour's value, products of the factors) depend on the matrix
// only and join the stretches afterwards. The first stretch of a chunk starts from the
// chunk before it, so the chunks stay in order and each is swept while it sits in cache.
// The result is Thomas's solution to rounding; it depends on n only, never on the build.
#pragma once

#include <cstddef>
#include <vector>

namespace calvora {

struct PartitionedTridiagonal {
  static constexpr std::size_t kChunkRows = 512;
  static constexpr std::size_t kLanes = 8;

  std::size_t rows = 0;
  std::vector<double> rhsWeight;      // scale_i / pivot_i
  std::vector<double> lowerWeight;    // lower_i / pivot_i
  std::vector<double> upperWeight;    // upper_i / pivot_i (0 for the last row)
  std::vector<double> forwardSpike;   // product of lowerWeight from the start of row i's stretch to i
  std::vector<double> backwardSpike;  // product of upperWeight from i to the end of row i's stretch

  std::size_t chunkCount() const { return (rows + kChunkRows - 1) / kChunkRows; }
};

// Each array has n elements; storage is an earlier factorisation whose memory the new
// one takes over.
PartitionedTridiagonal factoriseTridiagonal(std::size_t n, const double* lower, const double* diagonal,
                                            const double* upper, const double* scale,
                                            PartitionedTridiagonal storage = {});

// Forward elimination of chunk c: reads b of the chunk's rows, writes their eliminated
// values to y (indices are row numbers); before is the eliminated value of the row before
// the chunk, the boundary value x_{-1} for chunk 0. Returns the eliminated value of the
// chunk's last row.
double eliminateChunk(const PartitionedTridiagonal& m, std::size_t c, const double* b, double before, double* y);

// Back substitution of chunk c in place: y holds the eliminated values of the chunk's rows
// and becomes their solution; after is the solution of the row after the chunk (0 for the
// last chunk). Returns the solution of the chunk's first row.
double substituteChunk(const PartitionedTridiagonal& m, std::size_t c, double* y, double after);

// The whole solve: x (n elements) from b (n elements) and the boundary value.
void solveTridiagonal(const PartitionedTridiagonal& m, double boundary, const double* b, double* x);

}  // namespace calvora
