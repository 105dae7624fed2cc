/*
 * Checks the summary of a result matrix: extremes with their row and column, means, and the same
 * figures per row. Small matrices with hand-computed answers go through summarizeMatrix, first
 * with finite values, then with NaN and infinities mixed in.
 */
#include "report/matrix_summary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace calvora {
namespace {

// The values run row by row, so {4, 9, 2, -1, 5, 5} with 2 rows puts -1 at row 1, column 0.
ResultMatrix matrixOf(int32_t rows, int32_t columns, std::vector<double> values) {
  return ResultMatrix{rows, columns, std::move(values)};
}

TEST(MatrixSummary, ExtremesWithTheirPlaceAndMeans) {
  const MatrixSummary summary = summarizeMatrix(matrixOf(2, 3, {4, 9, 2, -1, 5, 5}));
  EXPECT_EQ(summary.minimum.value, -1);
  EXPECT_EQ(summary.minimum.row, 1);
  EXPECT_EQ(summary.minimum.column, 0);
  EXPECT_EQ(summary.maximum.value, 9);
  EXPECT_EQ(summary.maximum.row, 0);
  EXPECT_EQ(summary.maximum.column, 1);
  EXPECT_DOUBLE_EQ(summary.mean, 24.0 / 6.0);
  EXPECT_EQ(summary.finiteCount, 6);
  EXPECT_EQ(summary.rowMinimum, (Series{2, -1}));
  EXPECT_EQ(summary.rowMaximum, (Series{9, 5}));
  EXPECT_DOUBLE_EQ(summary.rowMean[0], 5.0);
  EXPECT_DOUBLE_EQ(summary.rowMean[1], 3.0);
}

TEST(MatrixSummary, ValuesThatAreNotFiniteAreCountedAndLeftOut) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // Only 3 (row 1) and 1 (row 2) are finite, so the mean is 2; row 0 has no finite value and its
  // figures are NaN.
  const MatrixSummary summary = summarizeMatrix(matrixOf(3, 2, {nan, inf, 3, nan, -inf, 1}));
  EXPECT_EQ(summary.nonFiniteCount, 4);
  EXPECT_EQ(summary.finiteCount, 2);
  EXPECT_TRUE(std::isnan(summary.rowMean[0]));
  EXPECT_TRUE(std::isnan(summary.rowMinimum[0]));
  EXPECT_EQ(summary.rowMean[1], 3);
  EXPECT_EQ(summary.minimum.value, 1);
  EXPECT_EQ(summary.minimum.row, 2);
  EXPECT_EQ(summary.minimum.column, 1);
  EXPECT_EQ(summary.maximum.row, 1);
  EXPECT_EQ(summary.mean, 2);

  const MatrixSummary empty = summarizeMatrix(matrixOf(1, 1, {nan}));
  EXPECT_EQ(empty.minimum.row, -1);
  EXPECT_TRUE(std::isnan(empty.mean));
}

}  // namespace
}  // namespace calvora
