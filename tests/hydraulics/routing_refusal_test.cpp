// The explicit scheme's routing that diverges (unsteady nodes every 20 m with 5 s steps on
// the example reach, above the stable step the program warns about) ends with the depth it
// could not find, and the refusal names the input lines behind that node and step: the
// Morphology.dat lines of its section, the Inflow.dat lines of its forcing rows and the
// configuration's spacing and step.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/program_run.h"

namespace calvora {
namespace {

namespace fs = std::filesystem;
using testing::readWholeFile;
using testing::runProgram;
using testing::TempFolder;
using testing::writeWholeFile;

TEST(RoutingRefusal, ADivergingRoutingNamesTheInputLinesBehindItsNode) {
  const fs::path examples = fs::path(CALVORA_SOURCE_DIR) / "examples";
  TempFolder folder;
  fs::copy(examples / "in", folder.path() / "in", fs::copy_options::recursive);
  fs::create_directory(folder.path() / "out_explicit");
  std::string config = readWholeFile(examples / "config_explicit.xml");
  const std::string spacing = "distanceStep=\"100\"";
  ASSERT_NE(config.find(spacing), std::string::npos);
  config.replace(config.find(spacing), spacing.size(), "distanceStep=\"20\"");
  writeWholeFile(folder.path() / "config.xml", config);

  const auto result = runProgram(folder.path(), "config.xml");
  EXPECT_EQ(result.exitStatus, 2) << result.console;
  const std::size_t refusal = result.console.find("Simulation could not be run. The flow depth of the unsteady flow");
  ASSERT_NE(refusal, std::string::npos) << result.console;
  const std::string message = result.console.substr(refusal);
  for (const char* part : {"has no solution: the target of the depth iteration is ", "Morphology.dat lines ",
                           " (bottom width, side slope, bed slope).", "come from Inflow.dat lines ",
                           "The unsteady node spacing (first value of Unsteady_inputs) is 20 nodes",
                           "unsteady time step (second value of Unsteady_inputs) 5 s"}) {
    EXPECT_NE(message.find(part), std::string::npos) << part << "\n" << message;
  }
  EXPECT_FALSE(fs::exists(folder.path() / "out_explicit" / "2D_Hourly_Temperature.csv"));
}

}  // namespace
}  // namespace calvora
