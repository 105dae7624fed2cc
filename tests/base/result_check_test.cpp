/*
 * Feeds small matrices to NonFiniteResults and checks that requireFinite stays silent for finite
 * values and otherwise reports the first bad value with counts per file.
 */
#include "base/result_check.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "base/input_error.h"

namespace calvora {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();

std::string refusal(const NonFiniteResults& results) {
  try {
    results.requireFinite();
  } catch (const InputError& error) {
    return error.what();
  }
  return "";
}

TEST(ResultCheck, NamesTheFirstValueInWritingOrderAndCountsEveryFile) {
  NonFiniteResults results;
  results.scan({{1.0, 2.0}, {3.0, -0.0}}, "out/2D_A.csv");
  EXPECT_EQ(refusal(results), "");  // zeros, signed or not, are finite
  results.scan({{1.0, 2.0, 3.0}, {4.0, -kInf, kNan}}, "out/2D_B.csv");
  results.scan({{kNan}}, "out/2D_C.csv");
  // Two values from 2D_B.csv and one from 2D_C.csv; the finite 2D_A.csv is left out of the
  // message.
  EXPECT_EQ(results.count, 3);
  EXPECT_EQ(refusal(results),
            "The results are not finite: out/2D_B.csv holds -inf at node 1, time step 1 (line 2, value 2), the first "
            "of 3 values that are inf or NaN (2 in out/2D_B.csv, 1 in out/2D_C.csv). The files are kept for "
            "inspection; check the inputs of that node and step.");
}

}  // namespace
}  // namespace calvora
