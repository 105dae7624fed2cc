// The physical parameters on the program's command line: --parameters FILE and --set
// NAME=VALUE in their order (a later one overrides), named in the run log, and each
// wrong use refused before anything runs, with the reason, exit status 2.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/physical_reach_fixture.h"

namespace calvora::testing {
namespace {

// Gives each test its own working folder with a small physical reach (50 nodes, 2 hours) and a
// parameter file, best.csv. GoogleTest builds a new fixture object per test, so files one test
// adds do not reach the other.
class ProgramParameters : public ::testing::Test {
 protected:
  void SetUp() override {
    PhysicalReach reach;
    reach.nodeCount = 50;
    reach.hours = 2;
    writePhysicalReach(work_.path(), reach);
    // The file opens with a comment line and a header line before its two values; the tests below
    // expect both values to be read past them.
    writeWholeFile(work_.path() / "best.csv", "# from a calibration\nname,value\nroughness_factor,1.2\n"
                                              "wind_function_a,0.4\n");
  }
  TempFolder work_;
};

TEST_F(ProgramParameters, AFileAndLaterAssignmentsApplyInTheirOrder) {
  const ProgramResult result =
      runProgram(work_.path(), "config.xml --parameters best.csv --set roughness_factor=1.5");
  EXPECT_EQ(result.exitStatus, 0) << result.console;
  // The file's 1.2 for roughness_factor gives way to the later 1.5, while wind_function_a keeps
  // the file's 0.4. The two literals form one string, so the parameter line must stand directly
  // before the solver's line.
  EXPECT_NE(result.log.find("Parameters applied on top of the inputs: roughness_factor=1.5, wind_function_a=0.4.\n"
                            "Solving the physical heat transport (methodology 4)..."),
            std::string::npos)
      << result.log;
}

TEST_F(ProgramParameters, WrongUsesAreRefusedBeforeTheRun) {
  std::string legacy = readWholeFile(work_.path() / "config.xml");
  // The 15 characters replaced are exactly methodology="4" with its quotes. If the configuration
  // stopped containing that text, find would return npos and replace would throw
  // std::out_of_range.
  legacy.replace(legacy.find("methodology=\"4\""), 15, "methodology=\"1\"");
  writeWholeFile(work_.path() / "legacy.xml", legacy);
  struct Case {
    std::string arguments, reason;
  };
  // Each reason is matched as a part of the console text, so it may stop before the message ends,
  // as the one for shade does before the list of names. The misspelt --paramters is itself the
  // input of the unknown-option case.
  const std::vector<Case> cases = {
      {"config.xml --set canopy_density=2", "--set canopy_density=2: canopy_density is 2, outside its range 0 to 1."},
      {"config.xml --set shade=0.5", "--set shade=0.5: there is no parameter \"shade\"; the parameters are "},
      {"config.xml --paramters best.csv", "unknown option --paramters; after the configuration the program takes"},
      {"config.xml --parameters", "--parameters needs a file name."},
      {"config.xml --parameters absent.csv", "the parameter file absent.csv cannot be opened."},
      {"legacy.xml --parameters best.csv",
       "the parameters roughness_factor=1.2, wind_function_a=0.4 apply to the physical scheme (methodology 4) "
       "only; the configuration names methodology 1."},
  };
  for (const Case& c : cases) {
    // Emptying the folder before each case ties any 2D_ file found afterwards to that case's run.
    // It must exist again before the loop below, since directory_iterator throws on a missing
    // folder.
    std::filesystem::remove_all(work_.path() / "out");
    std::filesystem::create_directories(work_.path() / "out");
    const ProgramResult result = runProgram(work_.path(), c.arguments);
    EXPECT_EQ(result.exitStatus, 2) << c.arguments;
    EXPECT_NE(result.console.find("Simulation could not be run. " + c.reason), std::string::npos)
        << c.arguments << "\n" << result.console;
    for (const auto& entry : std::filesystem::directory_iterator(work_.path() / "out")) {
      EXPECT_FALSE(entry.path().filename().string().starts_with("2D_")) << c.arguments;  // no result file
    }
  }
}

}  // namespace
}  // namespace calvora::testing
