#include "app/run_validation.h"

#include <gtest/gtest.h>

#include <functional>
#include <iostream>

#include "base/input_error.h"
#include "model/setup_fixture.h"
#include "support/recording_reporter.h"

namespace calvora {
namespace {

using testing::ConfigValues;
using testing::smallReach;

// The settings are read inside the try as well, so an InputError from readRunSettings counts as a
// refusal just like one from validateRun. An accepted run gives empty text; an exception of
// another type is not caught here and fails the test.
std::string refusal(const ModelInputs& inputs) {
  try {
    testing::SilentReporter reporter;
    validateRun(inputs, readRunSettings(inputs.config), reporter);
  } catch (const InputError& error) {
    return error.what();
  }
  return "";
}

TEST(RunValidation, TheSmallReachIsAcceptedByEveryScheme) {
  for (const char* methodology : {"1", "2", "3"}) {
    ConfigValues values;
    values.methodology = methodology;
    EXPECT_EQ(refusal(*smallReach(values)), "") << methodology;
  }
}

TEST(RunValidation, ConfigurationCountsOutsideTheLimits) {
  // Cases marked explicit-only concern the unsteady grid, which the fine-grid schemes
  // never build: Crank-Nicolson accepts them.
  const struct {
    // The values are text, so 2.9 and 3e9 reach the check unrounded: 2.9 must be reported as it
    // stands and not cut to 2, and 3e9 lies above the largest signed 32-bit integer, 2147483647.
    // In the last case the run's 10800 s divided by 1e-9 s gives the 1.08e+13 steps of the
    // message.
    std::function<void(ConfigValues&)> change;
    const char* message;
    bool explicitOnly = false;
  } cases[] = {
      {[](ConfigValues& v) { v.nodeCount = "2.9"; },
       "The node count (sixth value of Shading_inputs) is 2.9; it must be at least 3 and at most "
       "2147483647."},
      {[](ConfigValues& v) { v.nodeCount = "3e9"; },
       "The node count (sixth value of Shading_inputs) is 3e+09; it must be at least 3 and at most "
       "2147483647."},
      {[](ConfigValues& v) { v.timeSteps = "0"; },
       "The time step count (ninth value of Shading_inputs) is 0; it must lie between 1 and the 4 forcing "
       "rows "
       "that Weather.dat and SolarRadiation.dat give for the dates of the run."},
      {[](ConfigValues& v) { v.timeSteps = "5"; },
       "The time step count (ninth value of Shading_inputs) is 5; it must lie between 1 and the 4 forcing "
       "rows "
       "that Weather.dat and SolarRadiation.dat give for the dates of the run."},
      {[](ConfigValues& v) { v.distanceStep = "0"; },
       "The unsteady node spacing (first value of Unsteady_inputs) is 0; it must lie between 1 and the node "
       "count 20, so that the unsteady grid has at least two nodes.", true},
      {[](ConfigValues& v) { v.distanceStep = "21"; },
       "The unsteady node spacing (first value of Unsteady_inputs) is 21; it must lie between 1 and the node "
       "count 20, so that the unsteady grid has at least two nodes.", true},
      {[](ConfigValues& v) { v.unsteadyTimeStep = "-1"; },
       "The unsteady time step (second value of Unsteady_inputs) is -1 s; it must be positive.", true},
      {[](ConfigValues& v) { v.unsteadyTimeStep = "1e-9"; },
       "The unsteady time step (second value of Unsteady_inputs) of 1e-09 s gives 1.08e+13 unsteady steps; "
       "at most 2147483647 are possible.", true},
  };
  for (const auto& c : cases) {
    ConfigValues values;
    c.change(values);
    // The unchanged scheme has to accept the values first. With methodology 2 alone, a check that
    // wrongly applied to the other schemes too would go unnoticed.
    if (c.explicitOnly) {
      EXPECT_EQ(refusal(*smallReach(values)), "") << c.message;
      values.methodology = "2";
    }
    EXPECT_EQ(refusal(*smallReach(values)), c.message);
  }
}

TEST(RunValidation, MissingShortAndDisorderedFiles) {
  const struct {
    std::function<void(ModelInputs&)> change;
    const char* message;
    bool explicitOnly = false;
  } cases[] = {
      {[](ModelInputs& in) {
         in.weather.rowCount = 1;
         in.solarRadiation.rowCount = 2;
         ConfigValues values;
         values.timeSteps = "1";
         in.config = ConfigFile::parseText(testing::configText(values), std::cout);
       },
       "Weather.dat and SolarRadiation.dat give 1 forcing row for the dates of the run; the time axis of "
       "the explicit scheme needs at least 2.",
       true},
      {[](ModelInputs& in) { in.shading = {}; },
       "Shading.dat could not be read (missing or not readable); the run needs it with at least 2 data "
       "rows."},
      {[](ModelInputs& in) {
         in.morphology = testing::morphologyRows({{1, 0, 2, 1, 1, 0.002, 1, 1, 2}});
       },
       "Morphology.dat has 1 data row; the run needs at least 2 (a last line without a line end is not "
       "read)."},
      {[](ModelInputs& in) {
         in.morphology = testing::morphologyRows({{1, 0, 2, 1, 1, 0.002, 1, 1, 2},
                                                  {2, 10, 2, 1, 1, 0.002, 1, 1, 2},
                                                  {5, 10, 2, 1, 1, 0.002, 1, 1, 2}});
       },
       "Morphology.dat line 4 (key 5): distance 10 is not greater than the distance 10 of the row "
       "before; "
       "distances must increase strictly."},
      {[](ModelInputs& in) { in.time.rowCount = 2; },
       "Time.dat has 2 rows with a step up to the time step count; the time axis needs one per weather row but "
       "the last, 3.",
       true},
      {[](ModelInputs& in) {
         in.groundwater = testing::groundwaterRows({{1, 0, 1.0}, {2, 20, 1.2}, {3, 15, 1.3}});
       },
       "GW_Discharge.dat line 4 (key 3): distance 15 is not greater than the distance 20 of the row "
       "before; distances must increase strictly."},
      {[](ModelInputs& in) {
         in.bed = testing::bedRows({{1, 0, 0.3, 10, 5, 2, 0.1}, {2, 12, 0.4, 10.5, 25, 4, 0.2}},
                                   {"gravel", "Sand"});
       },
       "BedData.dat line 3 (key 2): unknown sediment class \"Sand\"; the classes are clay, sand, gravel "
       "and cobbles, in lower case."},
      {[](ModelInputs& in) {
         in.shadingPercent = testing::shadingPercentRows({{1, 0, 0.3, 0.7}});
       },
       "ShadingPercent.dat has 1 data row; the run needs at least 2 (a last line without a line end is not "
       "read)."},
      {[](ModelInputs& in) { in.inflow.rowCount = 3; },
       "Inflow.dat has 1 data row; the run needs at least 2 (a last line without a line end is not read).",
       true},
  };
  for (const auto& c : cases) {
    auto inputs = smallReach();
    c.change(*inputs);
    if (c.explicitOnly) {
      EXPECT_EQ(refusal(*inputs), "") << c.message;
      ConfigValues values;
      values.methodology = "2";
      if (inputs->weather.rowCount == 1) values.timeSteps = "1";
      inputs->config = ConfigFile::parseText(testing::configText(values), std::cout);
    }
    EXPECT_EQ(refusal(*inputs), c.message);
  }
}

TEST(RunValidation, ChannelGeometryThatDividesByZero) {
  // In these rows the third value is the bottom width, the fourth the reference depth and the
  // fifth the reference discharge. No width given here is zero itself; the zero arises between two
  // rows, so the check has to look at the interpolated nodes and not just at the table.
  auto width = smallReach();
  // -1 at 0 and 1 at 2: the bottom width is 0 at node 1.
  width->morphology = testing::morphologyRows(
      {{1, 0, -1, 1, 1, 0.002, 1, 1, 2}, {2, 2, 1, 1, 1, 0.002, 1, 1, 2}, {3, 20, 4, 1, 1, 0.002, 1, 1, 2}});
  EXPECT_EQ(refusal(*width),
            "Morphology.dat: the bottom width at node 1 is 0; the channel geometry divides by it.");

  auto depth = smallReach();
  // Both rows have depth 0, so interpolation gives 0 at each node, while the width stays at 2 and
  // the width check is passed.
  depth->morphology =
      testing::morphologyRows({{1, 0, 2, 0, 1, 0.002, 1, 1, 2}, {2, 20, 2, 0, 1, 0.002, 1, 1, 2}});
  EXPECT_EQ(
      refusal(*depth),
      "Morphology.dat: the reference depth at node 1 is 0 for a bottom width of 2, which leaves the banks "
      "flat; the channel geometry divides by their slope.");

  // The reference discharge only enters the roughness of codes 1 and 3.
  const auto zeroDischarge = [](const char* methodology) {
    ConfigValues values;
    values.methodology = methodology;
    auto inputs = smallReach(values);
    inputs->morphology =
        testing::morphologyRows({{1, 0, 2, 1, 0, 0.002, 1, 1, 2}, {2, 20, 2, 1, 0, 0.002, 1, 1, 2}});
    return refusal(*inputs);
  };
  const std::string message =
      "Morphology.dat: the reference discharge at node 1 is 0; the roughness of the channel divides by it.";
  EXPECT_EQ(zeroDischarge("1"), message);
  EXPECT_EQ(zeroDischarge("3"), message);
  // Methodology 2 must accept the same zero discharge, so the check may not be made for all
  // schemes alike.
  EXPECT_EQ(zeroDischarge("2"), "");
}

TEST(RunValidation, UnsteadyLimitsOnlyForTheExplicitScheme) {
  const struct {
    std::function<void(ModelInputs&)> change;
    const char* message;
  } cases[] = {
      {[](ModelInputs& in) { in.time.unsteadyStep[2] = 30.0; },
       "Time.dat line 4 (step 2): unsteady step 30 is below the step 60 of the row before; the steps "
       "must "
       "not decrease."},
      {[](ModelInputs& in) { in.time.unsteadyStep[2] = 180.0; },
       "Time.dat line 4 (step 2): unsteady step 180 is not below the last unsteady step of the run, "
       "180; "
       "the last interval of the time axis would be empty."},
      {[](ModelInputs& in) { in.inflow.inflow3Temperature[1] = 25.0; },
       "Inflow.dat line 2: inflow 3 enters at node 25, which lies on unsteady node 5, outside the "
       "unsteady nodes 0 to 4."},
      {[](ModelInputs& in) { in.inflow.inflow2Temperature[1] = -5.5; },
       "Inflow.dat line 2: inflow 2 enters at node -5.5, which lies on unsteady node -1, outside the "
       "unsteady nodes 0 to 4."},
      {[](ModelInputs& in) { in.time.unsteadyStep[2] = 60.0; }, ""},  // a repeated step is harmless
  };
  for (const char* methodology : {"1", "2"}) {
    for (const auto& c : cases) {
      ConfigValues values;
      values.methodology = methodology;
      auto inputs = smallReach(values);
      c.change(*inputs);
      EXPECT_EQ(refusal(*inputs), methodology[0] == '2' ? c.message : "");
    }
  }
}

}  // namespace
}  // namespace calvora
