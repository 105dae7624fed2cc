/*
 * Scans a result matrix once, row by row, and derives the figures of the whole matrix from those
 * of its rows. Each row's extremes compete for the matrix extremes, and its sum and count feed the
 * overall mean.
 */
#include "report/matrix_summary.h"

#include <cmath>
#include <limits>

namespace calvora {

MatrixSummary summarizeMatrix(const ResultMatrix& matrix) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  MatrixSummary summary;
  summary.rowMinimum.assign(static_cast<std::size_t>(matrix.rows), nan);
  summary.rowMean.assign(static_cast<std::size_t>(matrix.rows), nan);
  summary.rowMaximum.assign(static_cast<std::size_t>(matrix.rows), nan);
  double total = 0.0;

  for (int32_t row = 0; row < matrix.rows; ++row) {
    // Values lie row after row. The cast precedes the product so that the offset is computed in
    // std::size_t, where row times columns could overflow int32_t.
    const double* values = matrix.values.data() + static_cast<std::size_t>(row) * matrix.columns;
    double low = std::numeric_limits<double>::infinity();
    double high = -low;
    int32_t lowColumn = -1;
    int32_t highColumn = -1;
    double rowTotal = 0.0;
    int64_t rowCount = 0;
    for (int32_t column = 0; column < matrix.columns; ++column) {
      const double value = values[column];
      if (!std::isfinite(value)) continue;
      if (value < low || lowColumn < 0) low = value, lowColumn = column;
      if (value > high || highColumn < 0) high = value, highColumn = column;
      rowTotal += value;
      ++rowCount;
    }
    summary.nonFiniteCount += matrix.columns - rowCount;
    // Leaves the row's figures at NaN and keeps its starting infinities out of the matrix
    // extremes.
    if (rowCount == 0) continue;
    summary.rowMinimum[row] = low;
    summary.rowMaximum[row] = high;
    summary.rowMean[row] = rowTotal / static_cast<double>(rowCount);
    if (summary.minimum.row < 0 || low < summary.minimum.value) summary.minimum = {low, row, lowColumn};
    if (summary.maximum.row < 0 || high > summary.maximum.value) summary.maximum = {high, row, highColumn};
    total += rowTotal;
    summary.finiteCount += rowCount;
  }
  // Weighs values, not rows: a row holding only 10 and a row holding 2, 2, 2 give 16 / 4 = 4, not
  // the 6 of averaged row means.
  summary.mean = summary.finiteCount > 0 ? total / static_cast<double>(summary.finiteCount) : nan;
  return summary;
}

}  // namespace calvora
