#include "report/fit_statistics.h"

#include <gtest/gtest.h>

#include <cmath>

namespace calvora {
namespace {

// Errors 1, −1, 2, 0 against observations with mean 12.5: Σe = 2, Σ|e| = 4, Σe² = 6,
// Σ(o − ō)² = 6.25 + 0.25 + 0.25 + 2.25 = 9.
TEST(FitStatistics, AgreesWithHandComputedFigures) {
  const FitStatistics fit = fitStatistics({11, 12, 15, 14}, {10, 13, 13, 14});
  EXPECT_EQ(fit.count, 4);
  EXPECT_DOUBLE_EQ(fit.bias, 0.5);
  EXPECT_DOUBLE_EQ(fit.meanAbsoluteError, 1.0);
  EXPECT_DOUBLE_EQ(fit.rootMeanSquareError, std::sqrt(1.5));
  EXPECT_DOUBLE_EQ(fit.nashSutcliffe, 1.0 - 6.0 / 9.0);
  EXPECT_DOUBLE_EQ(fit.largestError, 2.0);
  EXPECT_EQ(fit.largestIndex, 2);
}

TEST(FitStatistics, SignsTiesAndPerfectFit) {
  // A simulation always too cold: negative bias, and the largest error keeps its sign.
  const FitStatistics cold = fitStatistics({9, 12, 10}, {10, 15, 11});
  EXPECT_DOUBLE_EQ(cold.bias, -5.0 / 3.0);
  EXPECT_DOUBLE_EQ(cold.largestError, -3.0);
  EXPECT_EQ(cold.largestIndex, 1);
  // Σe² = 11 against Σ(o − ō)² = 14: NSE 3/14.
  EXPECT_DOUBLE_EQ(cold.nashSutcliffe, 1.0 - 11.0 / 14.0);

  const FitStatistics tie = fitStatistics({8, 12}, {10, 10});
  EXPECT_EQ(tie.largestIndex, 0);  // −2 and +2 tie: the first one
  EXPECT_DOUBLE_EQ(tie.largestError, -2.0);

  const FitStatistics perfect = fitStatistics({10, 11, 12}, {10, 11, 12});
  EXPECT_EQ(perfect.rootMeanSquareError, 0.0);
  EXPECT_EQ(perfect.nashSutcliffe, 1.0);

  // A mean that is no better than the observations' own mean: NSE 0; worse: negative.
  EXPECT_DOUBLE_EQ(fitStatistics({11, 11}, {10, 12}).nashSutcliffe, 0.0);
  EXPECT_DOUBLE_EQ(fitStatistics({12, 10}, {10, 12}).nashSutcliffe, -3.0);
}

TEST(FitStatistics, UndefinedFiguresAreNotANumber) {
  // Observations that do not vary leave the efficiency undefined; the errors still count.
  const FitStatistics flat = fitStatistics({14, 16}, {15, 15});
  EXPECT_DOUBLE_EQ(flat.rootMeanSquareError, 1.0);
  EXPECT_TRUE(std::isnan(flat.nashSutcliffe));
  EXPECT_TRUE(std::isnan(fitStatistics({14}, {15}).nashSutcliffe));

  const FitStatistics none = fitStatistics({}, {});
  EXPECT_EQ(none.count, 0);
  EXPECT_EQ(none.largestIndex, -1);
  EXPECT_TRUE(std::isnan(none.bias));
  EXPECT_TRUE(std::isnan(none.meanAbsoluteError));
  EXPECT_TRUE(std::isnan(none.rootMeanSquareError));
  EXPECT_TRUE(std::isnan(none.nashSutcliffe));
}

}  // namespace
}  // namespace calvora
