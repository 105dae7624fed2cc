/*
 * Checks that numberText writes a double exactly as a default C++ stream and printf's "%.6g" do:
 * six significant digits, no trailing zeros, and an exponent for very small or large values. The
 * expected text comes from the library in the broad comparisons and from fixed literals in the
 * last test, so a shared misreading of the format would still be seen.
 */
#include "base/number_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <sstream>

namespace calvora {
namespace {

std::string streamText(double value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

TEST(NumberFormat, MatchesDefaultStreamText) {
  // The list covers both changes of notation: 0.0001 stays fixed while 0.00001234 takes an
  // exponent, and 999999.5 rounds up to 1e+06. Negative zero must keep its sign, and 5e-324 is the
  // smallest positive double.
  const double values[] = {0.0,       12.3456789, 100000.0, 1000000.0, 0.0001, 0.00001234,
                           -2.5,      1.0 / 3.0,  -1e-07,   123456789.0, 1e300, -0.0,
                           5e-324,    999999.5,   0.1 + 0.2, 4182000.0,  -87.987};
  for (double value : values) EXPECT_EQ(numberText(value), streamText(value)) << value;
}

// The digits come from a scaled product where it decides the rounding; the values
// near the fixed-notation limits, the rounding ties and random values of every
// magnitude the results hold must still read as printf writes them.
TEST(NumberFormat, MatchesPrintfAcrossMagnitudes) {
  // A failed ASSERT leaves just this lambda, so the loops go on with the next value. The hexfloat
  // output shows the exact bits, which six digits would hide.
  const auto expectPrintf = [](double value) {
    char expected[64];
    std::snprintf(expected, sizeof expected, "%.6g", value);
    ASSERT_EQ(numberText(value), expected) << std::hexfloat << value;
  };
  const double edges[] = {1e-4,      9.99999e-5, 9.999995e-5, 0.000100000499999, 999999.4999,
                          999999.5,  999999.49,  99999.95,    9.999995,          100000.5,
                          100001.5,  123456.5,   0.5,         2.5,               1.0000005,
                          0.1234565, 14.02345,   0.0625,      6.103515625e-05,   3.0517578125e-05};
  for (double edge : edges) {
    expectPrintf(edge);
    expectPrintf(-edge);
    // The neighbouring doubles on both sides show whether a value just off a tie or limit is
    // rounded the right way.
    expectPrintf(std::nextafter(edge, 0.0));
    expectPrintf(std::nextafter(edge, 1e9));
  }
  // The fixed seed repeats the same values on each run of a build. Magnitudes range from 1e-8 to
  // just below 1e9.
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> mantissa(1.0, 10.0);
  std::uniform_int_distribution<int> exponent(-8, 8);
  for (int k = 0; k < 200000; ++k) {
    const double value = mantissa(random) * std::pow(10.0, exponent(random));
    expectPrintf(k % 2 == 0 ? value : -value);
  }
  // Values with few binary digits sit exactly on or next to decimal ties.
  for (int k = 1; k < 20000; ++k) {
    // An example of a tie is k = 8001 in the second line: 8001 * 12.5 = 100012.5, halfway between
    // two six-digit numbers.
    expectPrintf(k / 64.0);
    expectPrintf(k * 12.5);
    expectPrintf(k / 1024.0 + 100000.0);
  }
}

TEST(NumberFormat, NonFiniteValuesAsGlibc) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(numberText(inf), "inf");
  EXPECT_EQ(numberText(-inf), "-inf");
  EXPECT_EQ(numberText(nan), "nan");
  // Negating a NaN flips its sign bit, which glibc prints.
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
  EXPECT_EQ(numberText(0.0001), "0.0001");
  EXPECT_EQ(numberText(0.00001234), "1.234e-05");
  EXPECT_EQ(numberText(-2.5), "-2.5");
  EXPECT_EQ(numberText(1.0 / 3.0), "0.333333");
  EXPECT_EQ(numberText(-1e-07), "-1e-07");
  EXPECT_EQ(numberText(123456789.0), "1.23457e+08");
}

}  // namespace
}  // namespace calvora
