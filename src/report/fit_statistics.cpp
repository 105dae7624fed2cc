/*
 * Reduces paired series to error figures in two passes. The first gathers the error sums and the
 * largest error; the second measures the spread of the observations, which needs their finished
 * mean.
 */
#include "report/fit_statistics.h"

#include <cmath>
#include <limits>

namespace calvora {

FitStatistics fitStatistics(const Series& simulated, const Series& observed) {
  FitStatistics fit;
  // Surplus elements of the longer series are ignored, so neither loop reads past the shorter one.
  const std::size_t count = std::min(simulated.size(), observed.size());
  fit.count = static_cast<int64_t>(count);
  if (count == 0) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    fit.bias = fit.meanAbsoluteError = fit.rootMeanSquareError = fit.nashSutcliffe = fit.largestError = nan;
    return fit;
  }
  double errorSum = 0.0;
  double absoluteSum = 0.0;
  double squareSum = 0.0;
  double observedSum = 0.0;
  for (std::size_t i = 0; i < count; ++i) {
    const double error = simulated[i] - observed[i];
    errorSum += error;
    absoluteSum += std::abs(error);
    squareSum += error * error;
    observedSum += observed[i];
    // The index test takes the first pair even when its error is 0, so largestIndex is set
    // whenever there are pairs.
    if (fit.largestIndex < 0 || std::abs(error) > std::abs(fit.largestError)) {
      fit.largestError = error;
      fit.largestIndex = static_cast<int64_t>(i);
    }
  }
  const double n = static_cast<double>(count);
  const double observedMean = observedSum / n;
  double spread = 0.0;
  for (std::size_t i = 0; i < count; ++i) spread += (observed[i] - observedMean) * (observed[i] - observedMean);
  fit.bias = errorSum / n;
  fit.meanAbsoluteError = absoluteSum / n;
  fit.rootMeanSquareError = std::sqrt(squareSum / n);
  // Observed 1, 2, 3 against simulated 1, 2, 4 gives a square sum of 1 and a spread of 2, hence
  // 0.5.
  fit.nashSutcliffe = spread > 0.0 ? 1.0 - squareSum / spread : std::numeric_limits<double>::quiet_NaN();
  return fit;
}

}  // namespace calvora
