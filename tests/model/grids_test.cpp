#include "model/grids.h"

#include <gtest/gtest.h>

namespace calvora {
namespace {

TEST(Grids, CountingSeriesStartsAtOne) {
  EXPECT_EQ(countingSeries(4), (Series{1, 2, 3, 4}));
  EXPECT_TRUE(countingSeries(0).empty());
}

TEST(Grids, StrideAndScaledMappingsOfElevenUnsteadyNodes) {
  // 1000 nodes, 100 apart: trunc(1000 / 100 + 1) = 11 unsteady nodes.
  const IntSeries stride = strideMapping(11, 100.0);
  const IntSeries scaled = scaledMapping(11, 100.0);
  ASSERT_EQ(stride.size(), 11u);
  ASSERT_EQ(scaled.size(), 11u);
  for (int i = 0; i < 11; ++i) {
    EXPECT_EQ(stride[static_cast<std::size_t>(i)], 99 * i);
    EXPECT_EQ(scaled[static_cast<std::size_t>(i)], i == 0 ? 0 : 100 * i - 1);
  }
}

TEST(Grids, UnsteadyStepCounts) {
  EXPECT_EQ(unsteadyStepCountFor(1440, 60.0), 86400.0);
  EXPECT_EQ(unsteadyStepCountFor(1440, 120.0), 86400.0);
  EXPECT_EQ(unsteadyStepCountFor(1440, 30.0), 172800.0);
  EXPECT_EQ(unsteadyStepCountFor(3, 7.0), 1542.0);  // trunc(8.571... * 180)
}

}  // namespace
}  // namespace calvora
