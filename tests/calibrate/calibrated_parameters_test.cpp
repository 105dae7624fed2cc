// The parameter list of a calibration: every refusal names the file, the line and the
// value; a valid list gives each parameter its definition, bounds and start.
#include "calibrate/calibrated_parameters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/input_error.h"

namespace calvora {
namespace {

TEST(CalibratedParameters, RefusalsNameTheLineAndTheValue) {
  struct Case {
    std::string text, expected;
  };
  const std::vector<Case> cases = {
      {"name,value\n", "p.csv line 1: the header must be name,lower,upper,start"},
      {"name,lower,upper,start\nroughness_factor,0.5,2\n", "p.csv line 2: \"roughness_factor,0.5,2\" has 3 fields"},
      {"name,lower,upper,start\nshade,0,1,0.5\n", "p.csv line 2: there is no parameter \"shade\""},
      {"name,lower,upper,start\nroughness_factor,0.5,x,1\n", "p.csv line 2, column 3: \"x\" is not a finite number."},
      {"name,lower,upper,start\nroughness_factor,0.5,2,1\n# again\nroughness_factor,1,2,1\n",
       "p.csv line 4: roughness_factor is listed a second time."},
      {"name,lower,upper,start\ncanopy_density,0,1.5,0.5\n",
       "p.csv line 2: the bounds 0 to 1.5 of canopy_density must lie within its range 0 to 1"},
      {"name,lower,upper,start\nroughness_factor,2,1,1.5\n", "p.csv line 2: the bounds 2 to 1 of roughness_factor"},
      {"name,lower,upper,start\nwind_function_a,0.1,1,1.2\n",
       "p.csv line 2: the start 1.2 of wind_function_a lies outside its bounds 0.1 to 1."},
      {"name,lower,upper,start\n\n", "p.csv lists no parameter to calibrate, only its header."},
      {"", "p.csv: no header name,lower,upper,start."},
  };
  for (const Case& c : cases) {
    // Matches none of the expected prefixes, so a list that is wrongly accepted fails with a
    // readable text.
    std::string message = "(accepted)";
    try {
      parseCalibratedParameters(c.text, "p.csv");
    } catch (const InputError& error) {
      message = error.what();
    }
    EXPECT_TRUE(message.starts_with(c.expected)) << message;
  }
}

TEST(CalibratedParameters, AListSetsItsParametersOnTopOfTheFixedOnes) {
  // A comment before the header, spaces after the commas and a CRLF line end must be accepted
  // together.
  const std::vector<CalibratedParameter> list = parseCalibratedParameters(
      "# fitted\nname, lower, upper, start\r\nupstream_temperature_offset,-2,2,0.5\nroughness_factor,0.5,3,1\n", "p.csv");
  ASSERT_EQ(list.size(), 2u);
  EXPECT_STREQ(list[0].definition->name, "upstream_temperature_offset");
  EXPECT_EQ(list[0].lower, -2.0);
  EXPECT_EQ(list[1].upper, 3.0);
  EXPECT_EQ(startValues(list), (Series{0.5, 1.0}));
  PhysicalParameters fixed;
  // This factor is not in the list, so it must come through withValues unchanged.
  fixed.bedConductivityFactor = 2.0;
  // Values pair with the list by position: -1.5 goes to the first entry, the temperature offset,
  // and 1.25 to the second. The numbers are exact in binary, so plain equality is enough.
  const PhysicalParameters p = withValues(fixed, list, {-1.5, 1.25});
  EXPECT_EQ(p.upstreamTemperatureOffset, -1.5);
  EXPECT_EQ(p.roughnessFactor, 1.25);
  EXPECT_EQ(p.bedConductivityFactor, 2.0);
}

}  // namespace
}  // namespace calvora
