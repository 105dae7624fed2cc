#include "model/run_settings.h"

#include <gtest/gtest.h>

namespace calvora {
namespace {

TEST(ParseMethodology, TruncatesTheCodeAndKnowsOneToFour) {
  EXPECT_EQ(parseMethodology(1.0), Methodology::crankNicolson);
  EXPECT_EQ(parseMethodology(2.9), Methodology::explicitUnsteady);
  EXPECT_EQ(parseMethodology(3.0), Methodology::rungeKutta);
  EXPECT_EQ(parseMethodology(4.5), Methodology::physical);
  for (double code : {0.0, 0.9, 5.0, -4.0, -1.0, 1e20}) EXPECT_FALSE(parseMethodology(code)) << code;
}

}  // namespace
}  // namespace calvora
