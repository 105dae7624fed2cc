// Flows that change within the hour, run through the program: the bundled example taking a
// rise from 1.2 to 3 m3/s within its first hour, and a hydropeaking day below a power
// plant (1 -> 10 -> 1 m3/s twice, with 15-minute ramps, given as a source at the upstream
// end with quarter-hour lines). Laws: the water budget closes to rounding; the heat budget
// still closes; with the surface exchange made negligible no temperature leaves the range
// of the inflows; on the plateau of a release the outlet carries Manning's normal flow of
// the released discharge (found here by bisection).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>

#include "physical/reference_solutions.h"
#include "support/physical_reach_fixture.h"
#include "support/program_run.h"

namespace calvora {
namespace {

namespace fs = std::filesystem;
using testing::parseWaterBudget;
using testing::readWholeFile;
using testing::runProgram;
using testing::TempFolder;
using testing::writeWholeFile;

TEST(PhysicalRouting, ExampleTakesARiseFrom1point2To3CubicMetresWithinAnHour) {
  const fs::path examples = fs::path(CALVORA_SOURCE_DIR) / "examples";
  TempFolder folder;
  fs::copy(examples / "in_physical", folder.path() / "in_physical", fs::copy_options::recursive);
  fs::create_directory(folder.path() / "out_physical");
  std::string config = readWholeFile(examples / "config_physical.xml");
  config.replace(config.find("timeSteps=\"24\""), 14, "timeSteps=\"4\"");
  writeWholeFile(folder.path() / "config.xml", config);
  // Inflow.dat's step rows from the second on carry 3 m3/s upstream.
  std::istringstream in(readWholeFile(folder.path() / "in_physical" / "Inflow.dat"));
  std::ostringstream out;
  int row = 0;
  for (std::string line; std::getline(in, line); ++row) {
    const std::size_t first = line.find(','), second = line.find(',', first + 1);
    if (row >= 3 && second != std::string::npos) line.replace(first + 1, second - first - 1, "3");
    out << line << '\n';
  }
  writeWholeFile(folder.path() / "in_physical" / "Inflow.dat", out.str());

  const testing::ProgramResult run = runProgram(folder.path(), "config.xml");
  ASSERT_EQ(run.exitStatus, 0) << run.console;
  const testing::WaterBudget water = parseWaterBudget(run.log);
  ASSERT_TRUE(water.complete) << run.log;
  EXPECT_LE(std::fabs(water.closure), 1e-12);
  EXPECT_GT(water.stored, 0.0);  // the deeper flow holds more water
  EXPECT_LE(std::fabs(testing::parseHeatBudget(run.log).closure), 1e-9);
}

TEST(PhysicalRouting, HydropeakingDayBalancesItsWaterAndSettlesOnEachRelease) {
  testing::PhysicalReach reach;
  reach.nodeCount = 5001;  // 5 km of 10 m cells
  reach.hours = 25;
  reach.channel = {0.0, 8.0, 0.8, 5.0, 0.002, 1.5};
  // A quiet surface: no sun, saturated still air and a deep bed at the water's 12 degrees.
  reach.sedimentDepth = 1000.0;
  reach.groundwaterTemperature = 12.0;
  reach.initialTemperature = 12.0;
  testing::HourlyForcing f = testing::quietForcing(12.0);
  f.upstreamDischarge = 1.0;
  reach.forcing = {f};
  reach.physicalInputs = "cellLength=\"10\" sources=\"Sources.csv\"";
  TempFolder folder;
  testing::writePhysicalReach(folder.path(), reach);
  // The plant releases 9 m3/s of 8-degree water from 6:00 to 10:00 and from 16:00 to
  // 20:00 (as written at hours 6 and 16 from the start), ramping over 15 minutes.
  std::string sources = "# a power plant's release at the upstream end\ndistance,0\n0,0,8\n";
  for (const char* release : {"5.75,0,8\n6,9,8\n10,9,8\n10.25,0,8\n", "15.75,0,8\n16,9,8\n20,9,8\n20.25,0,8\n"}) {
    sources += release;
  }
  writeWholeFile(folder.path() / "in" / "Sources.csv", sources);
  const testing::PhysicalRun run =
      testing::readPhysicalRun(folder.path() / "out", runProgram(folder.path(), "config.xml"), 501, reach.hours);
  ASSERT_TRUE(run.complete) << run.program.console;

  const testing::WaterBudget water = parseWaterBudget(run.program.log);
  ASSERT_TRUE(water.complete);
  EXPECT_LE(std::fabs(water.closure), 1e-12);
  // In: 1 m3/s over 24 hours and 9 m3/s over two releases of 4.25 hours (the ramps half).
  // The release enters the first cell from the side.
  EXPECT_NEAR(water.upstream, 24.0 * 3600.0, 1e-9 * water.upstream);
  EXPECT_NEAR(water.lateral, 2.0 * 9.0 * 4.25 * 3600.0, 1e-9 * water.lateral);
  EXPECT_LE(std::fabs(run.budget.closure), 1e-9);

  // The water stays between the plant's 8 and the river's 12 degrees.
  for (const auto& node : run.temperature) {
    for (const double t : node) {
      ASSERT_GE(t, 8.0 - 1e-6);
      ASSERT_LE(t, 12.0 + 1e-6);
    }
  }
  // At 9:00 and 19:00, three hours into a release, the outlet carries the release's
  // normal flow; at 14:00 and 24:00 the base flow's again.
  const testing::ChannelRow& c = reach.channel;
  const double n = testing::fittedRoughness(c.bottomWidth, c.sideSlope, c.bedSlope, c.referenceDepth,
                                            c.referenceDischarge);
  const auto outletDepthAt = [&](int hour) { return run.depth.back()[static_cast<std::size_t>(hour)]; };
  for (const auto& [hour, discharge] : {std::pair{9, 10.0}, std::pair{19, 10.0}, std::pair{14, 1.0}, std::pair{24, 1.0}}) {
    const double depth = testing::normalFlow(c.bottomWidth, c.sideSlope, c.bedSlope, n, discharge).depth;
    EXPECT_NEAR(outletDepthAt(hour), depth, 1e-4 * depth) << hour;
  }
}

}  // namespace
}  // namespace calvora
