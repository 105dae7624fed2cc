#include "hydraulics/hydraulics_validation.h"

#include <gtest/gtest.h>

#include <string>

#include "model/input_error.h"
#include "support/working_folder.h"

namespace calvora {
namespace {

using HydraulicsValidation = testing::WorkingFolderTest;

using ::testing::internal::CaptureStdout;
using ::testing::internal::GetCapturedStdout;

// 200 nodes, unsteady nodes 100 apart, a bed slope falling from `upstream` at distance
// 0 to `downstream` at distance 200.
ModelInputs inputsWith(const std::string& methodology, const std::string& timeStep, double upstream,
                       double downstream, const std::string& roughness = "0.03") {
  const std::string config =
      "<Calvora><Inputs f=\"in\"/><Outputs f=\"out\"/>"
      "<Temporal_Domain a=\"20260715\" b=\"20260715\" c=\"0\" d=\"0\" e=\"2\" f=\"14\" g=\"0.1\" h=\"" + roughness + "\" i=\"8\"/>"
      "<Shading_inputs a=\"47\" b=\"8\" c=\"0\" d=\"0\" e=\"1\" f=\"200\" g=\"" + methodology +
      "\" h=\"0\" i=\"1\" j=\"1\"/>"
      "<Unsteady_inputs a=\"100\" b=\"" + timeStep + "\"/></Calvora>";
  ModelInputs inputs{ConfigFile::fromText(config), {}, {}, {}, {}, {}, {}, {}, {}, {}, {}};
  MorphologyData& morphology = inputs.morphology;
  morphology.distance = {-99999.0, 0.0, 200.0, 200.0};
  morphology.bedSlope = {-99999.0, upstream, downstream, downstream};
  morphology.rowCount = 4;
  return inputs;
}

TEST_F(HydraulicsValidation, TimeStepMustDivideAMinute) {
  for (const char* accepted : {"60", "30", "20", "12", "1", "0.5", "0.25"}) {
    EXPECT_NO_THROW(validateHydraulicsInputs(inputsWith("2", accepted, 0.001, 0.001))) << accepted;
  }
  for (const char* refused : {"7", "0.7", "45", "61", "120"}) {
    try {
      validateHydraulicsInputs(inputsWith("2", refused, 0.001, 0.001));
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
  CaptureStdout();
  try {
    validateHydraulicsInputs(inputsWith("2", "60", 0.001, -0.003));
    ADD_FAILURE() << "accepted";
  } catch (const InputError& error) {
    EXPECT_EQ(std::string(error.what()).find("Morphology.dat: the bed slope at unsteady node 1 (node 100) is -0.001;"),
              0u)
        << error.what();
  }
  const std::string message = "Slope cannot be less than or equal to zero unless you enter a control depth.\n";
  EXPECT_EQ(GetCapturedStdout(), message);
  EXPECT_EQ(log(), message);
}

TEST_F(HydraulicsValidation, NegativeRoughnessIsRefused) {
  EXPECT_NO_THROW(validateHydraulicsInputs(inputsWith("2", "60", 0.001, 0.001, "0")));
  try {
    validateHydraulicsInputs(inputsWith("2", "60", 0.001, 0.001, "-0.03"));
    ADD_FAILURE() << "accepted";
  } catch (const InputError& error) {
    EXPECT_EQ(std::string(error.what()),
              "The roughness coefficient of the explicit finite difference method (eighth value of "
              "Temporal_Domain) is -0.03; it must not be negative.");
  }
}

TEST_F(HydraulicsValidation, OtherMethodsAreNotChecked) {
  for (const char* methodology : {"1", "3", "0"}) {
    EXPECT_NO_THROW(validateHydraulicsInputs(inputsWith(methodology, "7", -0.001, -0.001, "-1"))) << methodology;
  }
}

}  // namespace
}  // namespace calvora
