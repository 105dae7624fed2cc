// Goodness of fit of simulated against observed values, each pair one observation:
// bias (mean of simulated − observed), mean absolute error, root mean square error,
// Nash–Sutcliffe efficiency and the largest error with its place among the pairs.
#pragma once

#include <cstdint>

#include "base/series.h"

namespace calvora {

struct FitStatistics {
  int64_t count = 0;
  double bias = 0.0;   // all NaN when count is 0
  double meanAbsoluteError = 0.0;
  double rootMeanSquareError = 0.0;
  // 1 − Σ(s − o)² / Σ(o − ō)²; NaN when the observations do not vary (or count is 0).
  double nashSutcliffe = 0.0;
  double largestError = 0.0;   // simulated − observed of the pair with the largest |error|
  int64_t largestIndex = -1;   // its index, the first one on a tie; -1 when count is 0
};

// simulated and observed hold finite values, one pair per index, of equal length.
FitStatistics fitStatistics(const Series& simulated, const Series& observed);

}  // namespace calvora
