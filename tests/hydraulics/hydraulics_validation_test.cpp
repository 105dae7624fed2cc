/*
 * Checks which inputs the explicit finite difference method, methodology 2, refuses before a run,
 * and that other methodologies skip these checks. inputsWith builds a small configuration and a
 * morphology table in memory; a test changes one aspect of them, and the fixture passes the result
 * to the validation with the methodology read back from that configuration. Refusals arrive as
 * InputError, and most tests compare only the start of the message, where find returning 0 means
 * the text begins that way. The recording reporter shows what was printed besides the exception.
 */
#include "hydraulics/hydraulics_validation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <limits>
#include <string>

#include "base/input_error.h"
#include "support/recording_reporter.h"

namespace calvora {
namespace {

struct HydraulicsValidation : ::testing::Test {
  // The checks for the methodology that the inputs' configuration names.
  void validateAsConfigured(const ModelInputs& inputs) {
    // The methodology is read from the configuration text, so a test selects it through inputsWith
    // and not by a separate argument that could disagree.
    validateHydraulicsInputs(inputs, readRunSettings(inputs.config).methodology, reporter);
  }

  testing::RecordingReporter reporter;
};

// Morphology.dat's columns the checks do not concern, as many rows as the distances.
void fillOtherColumns(MorphologyData& morphology) {
  // The columns are sized from distance, so this must run after distance is set and again whenever
  // its row count changes.
  for (Series* column : {&morphology.referenceDepth, &morphology.referenceDischarge, &morphology.terrainRow,
                         &morphology.terrainColumn}) {
    column->assign(morphology.distance.size(), 1.0);
  }
  // The lines as a reader gives them: the header is line 1, the copy its original's.
  morphology.line.clear();
  for (std::size_t k = 0; k < morphology.distance.size(); ++k) {
    morphology.line.push_back(static_cast<int32_t>(k + 1 < morphology.distance.size() ? k + 1 : k));
  }
}

// 200 nodes, unsteady nodes 100 apart, a bed slope falling from `upstream` at distance
// 0 to `downstream` at distance 200, a 2 m wide trapezoid with side slopes of 1.
ModelInputs inputsWith(const std::string& methodology, const std::string& timeStep, double upstream,
                       double downstream, const std::string& roughness = "0.03") {
  // The refusals name settings by position: roughness is the eighth value of Temporal_Domain, and
  // the time step the second of Unsteady_inputs. Moving a value within its element would therefore
  // change its meaning.
  const std::string config =
      "<Calvora><Inputs f=\"in\"/><Outputs f=\"out\"/>"
      "<Temporal_Domain a=\"20260715\" b=\"20260715\" c=\"0\" d=\"0\" e=\"2\" f=\"14\" g=\"0.1\" h=\"" + roughness + "\" i=\"8\"/>"
      "<Shading_inputs a=\"47\" b=\"8\" c=\"0\" d=\"0\" e=\"1\" f=\"200\" g=\"" + methodology +
      "\" h=\"0\" i=\"1\" j=\"1\"/>"
      "<Unsteady_inputs a=\"100\" b=\"" + timeStep + "\"/></Calvora>";
  ModelInputs inputs{ConfigFile::parseText(config, std::cout), {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}};
  MorphologyData& morphology = inputs.morphology;
  // Row 0 stands for the header and the last row duplicates the one before it, so only two rows
  // carry distinct data. rowCount counts all four.
  morphology.distance = {-99999.0, 0.0, 200.0, 200.0};
  morphology.bedSlope = {-99999.0, upstream, downstream, downstream};
  morphology.bottomWidth = {-99999.0, 2.0, 2.0, 2.0};
  morphology.sideSlope = {-99999.0, 1.0, 1.0, 1.0};
  morphology.rowCount = 4;
  fillOtherColumns(morphology);
  return inputs;
}

TEST_F(HydraulicsValidation, TimeStepMustDivideAMinute) {
  // Each accepted step fits a whole number of times into 60 s, for example 60 / 0.25 = 240.
  for (const char* accepted : {"60", "30", "20", "12", "1", "0.5", "0.25"}) {
    EXPECT_NO_THROW(validateAsConfigured(inputsWith("2", accepted, 0.001, 0.001))) << accepted;
  }
  // These leave a fraction, such as 60 / 45 = 1.33, or exceed the minute, as 61 and 120 do.
  // ADD_FAILURE is not fatal, so the loop still tries the remaining values.
  for (const char* refused : {"7", "0.7", "45", "61", "120"}) {
    try {
      validateAsConfigured(inputsWith("2", refused, 0.001, 0.001));
      ADD_FAILURE() << refused << " accepted";
    } catch (const InputError& error) {
      EXPECT_EQ(std::string(error.what()).find("The unsteady time step (second value of Unsteady_inputs) is " +
                                               std::string(refused) + " s;"),
                0u)
          << error.what();
    }
  }
}

TEST_F(HydraulicsValidation, ANonPositiveSlopeAtAnUnsteadyNodeIsReportedAndRefused) {
  // The unsteady nodes stand on nodes 1, 100 and 199: the slope is 0.001 - 0.004 x / 200.
  try {
    validateAsConfigured(inputsWith("2", "60", 0.001, -0.003));
    ADD_FAILURE() << "accepted";
  } catch (const InputError& error) {
    // Node 1 still has a positive slope, 0.00098. Node 100 gets 0.001 - 0.004 * 100 / 200 = -0.001
    // and is the first to fail.
    EXPECT_EQ(std::string(error.what()).find("Morphology.dat: the bed slope at unsteady node 1 (node 100) is -0.001;"),
              0u)
        << error.what();
  }
  // Node 199 slopes the wrong way too, yet the message appears once, because the check stops at
  // the first bad node.
  const std::string message = "Slope cannot be less than or equal to zero unless you enter a control depth.\n";
  EXPECT_EQ(reporter.consoleText, message);
  EXPECT_EQ(reporter.logContents, message);
}

// Sections without a depth for every discharge: the depth iteration would restart for
// 30 s at the first step that meets one. The section is given at node 199 alone, where
// the last unsteady node stands.
TEST_F(HydraulicsValidation, ASectionWithoutADepthForEveryDischargeIsRefused) {
  struct Section {
    double bottomWidth, sideSlope;
    bool accepted;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // A rectangle, a triangle and a trapezoid pass. NaN and infinity are not below zero, so a bare
  // test for negative values would let them through; they have to be refused as well.
  for (const Section& section : {Section{2.0, 0.0, true}, Section{0.0, 1.5, true}, Section{2.0, 1.0, true},
                                 Section{-20.0, 1.0, false}, Section{2.0, -0.5, false}, Section{0.0, 0.0, false},
                                 Section{nan, 1.0, false}, Section{2.0, HUGE_VAL, false}}) {
    ModelInputs inputs = inputsWith("2", "60", 0.001, 0.001);
    // The rows at 150 and 200 keep a sound section, so the odd one at 199 does not reach nodes 1
    // and 100 by interpolation.
    inputs.morphology.distance = {-99999.0, 0.0, 150.0, 199.0, 200.0, 200.0};
    // A positive slope in every row keeps the slope check from refusing first.
    inputs.morphology.bedSlope.assign(6, 0.001);
    inputs.morphology.bottomWidth = {-99999.0, 2.0, 2.0, section.bottomWidth, 2.0, 2.0};
    inputs.morphology.sideSlope = {-99999.0, 1.0, 1.0, section.sideSlope, 1.0, 1.0};
    inputs.morphology.rowCount = 6;
    // The table grew from four rows to six, so the other columns and line numbers must be rebuilt
    // to match.
    fillOtherColumns(inputs.morphology);
    const std::string label = std::to_string(section.bottomWidth) + " " + std::to_string(section.sideSlope);
    if (section.accepted) {
      EXPECT_NO_THROW(validateAsConfigured(inputs)) << label;
      continue;
    }
    try {
      validateAsConfigured(inputs);
      ADD_FAILURE() << label << " accepted";
    } catch (const InputError& error) {
      EXPECT_EQ(std::string(error.what()).find("Morphology.dat: the channel section at unsteady node 2 (node 199) "
                                               "has a bottom width of "),
                0u)
          << error.what();
    }
  }
  // The message of a negative side slope in full.
  ModelInputs inputs = inputsWith("2", "60", 0.001, 0.001);
  inputs.morphology.sideSlope = {-99999.0, -1.0, -1.0, -1.0};
  try {
    validateAsConfigured(inputs);
    ADD_FAILURE() << "accepted";
  } catch (const InputError& error) {
    EXPECT_EQ(std::string(error.what()),
              "Morphology.dat: the channel section at unsteady node 0 (node 1) has a bottom width of 2 m and a "
              "side slope of -1; the explicit finite difference method needs a bottom width and a side slope "
              "that are not negative and not both zero at every unsteady node (Morphology.dat lines 2 and 3 give "
              "the values at node 1).");
  }
}

TEST_F(HydraulicsValidation, NegativeRoughnessIsRefused) {
  // Zero is the boundary and is accepted; only a negative roughness is refused.
  EXPECT_NO_THROW(validateAsConfigured(inputsWith("2", "60", 0.001, 0.001, "0")));
  try {
    validateAsConfigured(inputsWith("2", "60", 0.001, 0.001, "-0.03"));
    ADD_FAILURE() << "accepted";
  } catch (const InputError& error) {
    EXPECT_EQ(std::string(error.what()),
              "The roughness coefficient of the explicit finite difference method (eighth value of "
              "Temporal_Domain) is -0.03; it must not be negative.");
  }
}

TEST_F(HydraulicsValidation, OtherMethodsAreNotChecked) {
  // The time step of 7, the negative slope and the roughness of -1 would each be refused under
  // methodology 2, so passing here means that none of the checks ran.
  for (const char* methodology : {"1", "3", "0"}) {
    EXPECT_NO_THROW(validateAsConfigured(inputsWith(methodology, "7", -0.001, -0.001, "-1"))) << methodology;
  }
  // The slope message is printed as well as thrown, so an empty reporter rules out a check that
  // merely warns.
  EXPECT_TRUE(reporter.lines.empty());
}

}  // namespace
}  // namespace calvora
