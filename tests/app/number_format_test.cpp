/*
 * Holds numberText to the text a default output stream gives: six significant digits, no trailing
 * zeros, and an exponent for very large or small values. The stream itself serves as the reference
 * in two tests, and fixed strings pin the expected text in two.
 */
#include "app/number_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

namespace calvora {
namespace {

std::string streamText(double value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

TEST(NumberFormat, MatchesDefaultStreamText) {
  // Includes rounding and sign edges: 999999.5 rounds up to seven digits and so becomes 1e+06, 0.1
  // + 0.2 shows as 0.3, and negative zero keeps its sign.
  const double values[] = {0.0,       12.3456789, 100000.0, 1000000.0, 0.0001, 0.00001234,
                           -2.5,      1.0 / 3.0,  -1e-07,   123456789.0, 1e300, -0.0,
                           5e-324,    999999.5,   0.1 + 0.2, 4182000.0,  -87.987};
  for (double value : values) EXPECT_EQ(numberText(value), streamText(value)) << value;
}

TEST(NumberFormat, NonFiniteValuesAsGlibc) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(numberText(inf), "inf");
  EXPECT_EQ(numberText(-inf), "-inf");
  EXPECT_EQ(numberText(nan), "nan");
  EXPECT_EQ(numberText(-nan), "-nan");
  EXPECT_EQ(numberText(inf), streamText(inf));
  EXPECT_EQ(numberText(-inf), streamText(-inf));
  EXPECT_EQ(numberText(nan), streamText(nan));
  EXPECT_EQ(numberText(-nan), streamText(-nan));
}

TEST(NumberFormat, ExamplesOfTheResultFiles) {
  EXPECT_EQ(numberText(0.0), "0");
  EXPECT_EQ(numberText(12.3456789), "12.3457");
  EXPECT_EQ(numberText(100000.0), "100000");
  EXPECT_EQ(numberText(1000000.0), "1e+06");
  // The decimal exponent -4 is the lowest still written in plain notation; 0.00001234 has -5 and
  // switches to the exponent form.
  EXPECT_EQ(numberText(0.0001), "0.0001");
  EXPECT_EQ(numberText(0.00001234), "1.234e-05");
  EXPECT_EQ(numberText(-2.5), "-2.5");
  EXPECT_EQ(numberText(1.0 / 3.0), "0.333333");
  EXPECT_EQ(numberText(-1e-07), "-1e-07");
  EXPECT_EQ(numberText(123456789.0), "1.23457e+08");
}

}  // namespace
}  // namespace calvora
