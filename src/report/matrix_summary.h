// Figures the report quotes about one result matrix, always from every value: the
// extremes with their place, the mean, and per row (node) the minimum, mean and maximum
// over all columns (time). Values that are not finite are counted and left out.
#pragma once

#include <cstdint>

#include "base/series.h"
#include "report/result_matrix.h"

namespace calvora {

struct ValueAt {
  double value = 0.0;
  int32_t row = -1;  // -1 when the matrix holds no finite value
  int32_t column = -1;
};

struct MatrixSummary {
  ValueAt minimum;
  ValueAt maximum;
  double mean = 0.0;
  int64_t finiteCount = 0;
  int64_t nonFiniteCount = 0;
  // One element per row; NaN for a row without a finite value.
  Series rowMinimum;
  Series rowMean;
  Series rowMaximum;
};

MatrixSummary summarizeMatrix(const ResultMatrix& matrix);

}  // namespace calvora
