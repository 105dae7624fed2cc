/*
 * Checks the two layers under the file readers: FieldStream cuts a text at delimiters, and the
 * convert functions turn one field into an integer, a real or a word. A conversion skips leading
 * white space, takes the longest valid start of the field and writes to the holding variable. When
 * the field has no such start, the variable keeps its old value, which is how a reader repeats the
 * value of the line before.
 */
#include "inputs/field_stream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>

namespace calvora {
namespace {

// Doubles as the mark for "nothing converted", so no field in the integer cases may really convert
// to 42.
constexpr int32_t kHeldInteger = 42;
constexpr double kHeldReal = -99999.0;

struct IntegerCase {
  const char* field;
  int32_t expected;  // kHeldInteger: the holding value is left as it was
};

TEST(FieldStreamTest, IntegerConversion) {
  const IntegerCase cases[] = {
      {"12", 12},
      {" \t\r\n-7x", -7},
      {"7.9", 7},
      {"+5", 5},
      {"0012", 12},
      {"", kHeldInteger},
      {"  \r", kHeldInteger},
      {"abc", kHeldInteger},
      {"-", kHeldInteger},
      {"- 5", kHeldInteger},
      {"x12", kHeldInteger},
      {"2147483647", 2147483647},
      {"-2147483648", std::numeric_limits<int32_t>::min()},
      {"2147483648", std::numeric_limits<int32_t>::max()},
      {"99999999999999999999", std::numeric_limits<int32_t>::max()},
      {"-99999999999999999999", std::numeric_limits<int32_t>::min()},
  };
  for (const IntegerCase& c : cases) {
    int32_t holding = kHeldInteger;
    const bool converted = convertInteger(c.field, holding);
    EXPECT_EQ(holding, c.expected) << '"' << c.field << '"';
    // The expected return value is derived from the held value: an unchanged 42 means the
    // conversion must report false. Fields beyond the 32-bit range count as converted and give the
    // nearest limit.
    EXPECT_EQ(converted, c.expected != kHeldInteger) << '"' << c.field << '"';
  }
}

struct RealCase {
  const char* field;
  double expected;  // kHeldReal: the holding value is left as it was
};

TEST(FieldStreamTest, RealConversion) {
  // An exponent without digits is dropped, so "2e+" is 2, and "0x10" stops at the x and gives 0.
  // The words inf and nan are not taken as numbers.
  const RealCase cases[] = {
      {"1.5", 1.5},
      {" 2.5\r", 2.5},
      {"-0.125abc", -0.125},
      {"+3", 3.0},
      {".5", 0.5},
      {"-.5", -0.5},
      {"5.e2", 500.0},
      {"5.", 5.0},
      {"1e3", 1000.0},
      {"-1.25E-2", -0.0125},
      {"2e", 2.0},
      {"2e+", 2.0},
      {"2.5.7", 2.5},
      {"0x10", 0.0},
      {"12 34", 12.0},
      {"", kHeldReal},
      {" \t", kHeldReal},
      {"abc", kHeldReal},
      {".", kHeldReal},
      {"-.e5", kHeldReal},
      {"inf", kHeldReal},
      {"nan", kHeldReal},
  };
  for (const RealCase& c : cases) {
    double holding = kHeldReal;
    convertReal(c.field, holding);
    EXPECT_EQ(holding, c.expected) << '"' << c.field << '"';
  }
}

TEST(FieldStreamTest, RealBeyondTheRangeOfADouble) {
  double holding = 0.0;
  EXPECT_TRUE(convertReal("1e400", holding));
  EXPECT_EQ(holding, std::numeric_limits<double>::infinity());
  EXPECT_TRUE(convertReal("-1e-400", holding));
  EXPECT_EQ(holding, 0.0);
  // The comparison above cannot tell -0.0 from 0.0, so the sign bit shows that the underflow kept
  // its sign.
  EXPECT_TRUE(std::signbit(holding));
}

TEST(FieldStreamTest, WordConversionTakesTheFirstWord) {
  const std::pair<const char*, const char*> cases[] = {
      {"gravel", "gravel"}, {" coarse sand", "coarse"}, {"sand\r", "sand"},
      {"", "held"},         {" \r\n", "held"},          {"\tclay\tx", "clay"},
  };
  for (const auto& [field, expected] : cases) {
    std::string holding = "held";
    convertWord(field, holding);
    EXPECT_EQ(holding, expected) << '"' << field << '"';
  }
}

TEST(FieldStreamTest, FieldsRunToTheirDelimiterAcrossLines) {
  FieldStream stream("a,b\nc,d");
  EXPECT_EQ(stream.next(','), "a");
  // A line break does not end a field that is read up to a comma, so this one spans two lines.
  EXPECT_EQ(stream.next(','), "b\nc");
  EXPECT_FALSE(stream.reachedEnd());
  EXPECT_EQ(stream.next('\n'), "d");
  EXPECT_TRUE(stream.reachedEnd());
  EXPECT_EQ(stream.next(','), "");
}

TEST(FieldStreamTest, AFinalLineBreakLeavesOneMoreEmptyRead) {
  FieldStream stream("x\n");
  EXPECT_EQ(stream.next('\n'), "x");
  // The read stopped at the line break and has not yet met the end. One more read, which gives an
  // empty field, is needed to find it; in the file readers that extra read becomes the end-of-file
  // copy.
  EXPECT_FALSE(stream.reachedEnd());
  EXPECT_EQ(stream.next(','), "");
  EXPECT_TRUE(stream.reachedEnd());
}

}  // namespace
}  // namespace calvora
