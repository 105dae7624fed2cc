// Whole runs of the explicit finite difference method on a small reach: 2000 nodes,
// unsteady nodes 1000 apart (0, 1, 2), two hours of forcing and 20-second steps.
#include "schemes/explicit_scheme.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/program_run.h"

namespace calvora {
namespace {

using testing::readWholeFile;
using testing::runProgram;
using testing::TempFolder;
using testing::writeWholeFile;

// Holds the two inputs that the refusal tests change; the defaults give a run that completes. They
// are strings because they are pasted unchanged into the config and morphology text, so "0.7"
// arrives as written.
struct SmallReach {
  std::string unsteadyTimeStep = "20";
  std::string downstreamBedSlope = "0.003";
};

// Lays out a complete run folder: the config, the input tables in "in" and an empty "out". The
// config names both folders by relative path, and the tests pass this same folder to runProgram.
// The tables with a distance column have one row at 0 and one at 2000, the two ends of the reach.
void writeSmallReach(const std::filesystem::path& work, const SmallReach& reach) {
  writeWholeFile(work / "config.xml",
                 "<Run>\n"
                 "  <Inputs folder=\"in\"/>\n"
                 "  <Outputs folder=\"out\"/>\n"
                 "  <Temporal_Domain a=\"20260715\" b=\"20260715\" c=\"0\" startHour=\"11\" shading=\"2\""
                 " f=\"14\" g=\"0.1\" roughness=\"0.035\" i=\"8\"/>\n"
                 "  <Shading_inputs a=\"47.2\" b=\"8.3\" c=\"0\" d=\"0\" e=\"1\" nodes=\"2000\" method=\"2\" h=\"0\""
                 " steps=\"2\" j=\"1\"/>\n"
                 "  <Unsteady_inputs spacing=\"1000\" dt=\"" + reach.unsteadyTimeStep + "\"/>\n"
                 "</Run>\n");
  std::filesystem::create_directories(work / "out");
  const std::filesystem::path in = work / "in";
  writeWholeFile(in / "Morphology.dat",
                 "ID,Distance,Unused,BottomWidth,RefDepth,RefDischarge,BedSlope,DemRow,DemColumn,U,U,SideSlope\n"
                 "1,0,0,5,0.45,1.2,0.003,1,1,0,0,2\n"
                 "2,2000,0,5,0.45,1.2," + reach.downstreamBedSlope + ",1,1,0,0,2\n");
  writeWholeFile(in / "Shading.dat",
                 "ID,Distance,c3,c4,c5,c6,c7,c8,c9,c10,c11,c12,c13,c14,c15,c16,c17,c18\n"
                 "1,0,1.2,14,0,1,3,40,7.5,0.9,14,0,1,2.5,40,6.5,412,1.5708\n"
                 "2,2000,1.2,14,0,1,3,40,7.5,0.9,14,0,1,2.5,40,6.5,406,1.5708\n");
  writeWholeFile(in / "ShadingPercent.dat", "ID,Distance,Shade,SkyView\n1,0,0.3,0.7\n2,2000,0.3,0.7\n");
  writeWholeFile(in / "BedData.dat",
                 "ID,Distance,Depth,GwTemp,Type,Conductivity,Grain,Fines\n"
                 "1,0,0.25,10.5,gravel,25,12,0.1\n2,2000,0.25,10.5,gravel,25,12,0.1\n");
  writeWholeFile(in / "GW_Discharge.dat", "ID,Distance,Discharge\n1,0,1.0\n2,2000,1.05\n");
  writeWholeFile(in / "Inflow.dat",
                 "ID,Q1,T1,Q2,T2,Q3,T3\n1,0,1,0,1000,0,5\n"
                 "2,1.0,14,0.1,11,0,12\n3,1.0,14,0.1,11,0,12\n4,1.0,14,0.1,11,0,12\n5,1.0,14,0.1,11,0,12\n");
  writeWholeFile(in / "Time.dat", "Step,UnsteadyStep\n0,0\n1,40\n2,80\n");
  writeWholeFile(in / "Weather.dat", "20260715,0,68,1.5,0.2,70,14,12\n20260715,1,70,1.5,0.2,70,14.5,12\n");
  writeWholeFile(in / "SolarRadiation.dat", "Date,Hour,Direct,Diffuse\n20260715,0,100,20\n20260715,1,200,30\n");
  writeWholeFile(in / "DEM.txt",
                 "ncols 2\nnrows 2\nxllcorner 0\nyllcorner 0\ncellsize 50\nNODATA_value -9999\n1 2\n3 4\n");
}

// Splits each line at its commas and keeps just the text that a comma ends, so "14.0125,14.5,"
// gives two fields and no empty third. Text after the last comma is dropped, and a line without
// commas gives an empty row.
std::vector<std::vector<std::string>> readTable(const std::filesystem::path& path) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream text(readWholeFile(path));
  std::string line;
  while (std::getline(text, line)) {
    std::vector<std::string> row;
    std::size_t start = 0;
    for (std::size_t comma; (comma = line.find(',', start)) != std::string::npos; start = comma + 1) {
      row.push_back(line.substr(start, comma - start));
    }
    rows.push_back(row);
  }
  return rows;
}

TEST(ExplicitScheme, SmallRunWritesTheFourResultFiles) {
  TempFolder work;
  writeSmallReach(work.path(), SmallReach{});
  const auto result = runProgram(work.path(), "config.xml");
  // A completed run ends with status 1 and a refused one with 2, so 0 is not the success value
  // here. The assert stops the test before it reads tables that a failed run may not have written.
  ASSERT_EQ(result.exitStatus, 1) << result.console;

  const std::filesystem::path out = work.path() / "out";
  // The minute tables have a row per node and a column per minute, 120 for two hours. The hourly
  // ones below have a row per unsteady node and a column per hour.
  for (const char* name : {"2D_Minutely_TotalFlux.csv", "2D_Minutely_Temperature.csv"}) {
    const auto table = readTable(out / name);
    ASSERT_EQ(table.size(), 2000u) << name;
    for (const auto& row : table) EXPECT_EQ(row.size(), 120u) << name;
  }
  for (const char* name : {"2D_Hourly_TotalFlux.csv", "2D_Hourly_Temperature.csv"}) {
    const auto table = readTable(out / name);
    ASSERT_EQ(table.size(), 3u) << name;
    for (const auto& row : table) EXPECT_EQ(row.size(), 2u) << name;
  }
  // Node 0 carries the upstream temperature of the step: at unsteady steps 1 and 181 on
  // the time axis 0, 40, 80, 360 with the weather's 14, 14.5, 14.5, 14.5.
  const auto hourly = readTable(out / "2D_Hourly_Temperature.csv");
  // Step 1 lies one fortieth of the way from 14 to 14.5: 14 + 0.5 / 40 = 14.0125. Step 181 comes
  // an hour, or 180 steps, later, between two points that both hold 14.5.
  EXPECT_EQ(hourly[0][0], "14.0125");
  EXPECT_EQ(hourly[0][1], "14.5");
  EXPECT_NE(readTable(out / "2D_Hourly_TotalFlux.csv")[1][0], "0");

  EXPECT_NE(result.console.find("Solving the Explicit finite difference method...\n\n"), std::string::npos);
  EXPECT_NE(result.console.find("Loading Variables & Initial Condition...\n"), std::string::npos);
  // Two hours hold 7200 / 20 = 360 steps. They are counted from 0, so 359 is the last progress
  // line and 360 must not appear.
  EXPECT_NE(result.console.find("\n0 time step out of 360 completed.\n1 time step out of 360 completed.\n"),
            std::string::npos);
  EXPECT_NE(result.console.find("358 time step out of 360 completed.\n359 time step out of 360 completed.\n"
                                "End of Simulation...\n"),
            std::string::npos);
  EXPECT_EQ(result.console.find("360 time step out of"), std::string::npos);
  EXPECT_NE(result.log.find("Loading Variables & Initial Condition...\n0 time step out of 360 completed.\n"),
            std::string::npos);
  // In the log the writing message follows the last progress line directly; on the console "End of
  // Simulation..." stands there.
  EXPECT_NE(result.log.find("359 time step out of 360 completed.\nFinished Writing Output file: "),
            std::string::npos);
}

TEST(ExplicitScheme, TimeStepThatDoesNotDivideAMinuteIsRefused) {
  // 60 / 7 and 60 / 0.7 are not whole numbers, and 120 is longer than a minute.
  for (const char* step : {"7", "120", "0.7"}) {
    // A new folder for each value keeps the files of one run out of the check for a missing result
    // file in the next.
    TempFolder work;
    SmallReach reach;
    reach.unsteadyTimeStep = step;
    writeSmallReach(work.path(), reach);
    const auto result = runProgram(work.path(), "config.xml");
    EXPECT_EQ(result.exitStatus, 2) << step;
    EXPECT_NE(result.console.find("Simulation could not be run. The unsteady time step (second value of "
                                  "Unsteady_inputs) is " + std::string(step) + " s"),
              std::string::npos)
        << result.console;
    EXPECT_FALSE(std::filesystem::exists(work.path() / "out" / "2D_Hourly_Temperature.csv"));
  }
}

TEST(ExplicitScheme, NonPositiveBedSlopeIsReportedAndRefusedBeforeTheRun) {
  TempFolder work;
  SmallReach reach;
  reach.downstreamBedSlope = "-0.001";  // 0.003 at node 1 falls below zero before node 1999
  writeSmallReach(work.path(), reach);
  const auto result = runProgram(work.path(), "config.xml");
  EXPECT_EQ(result.exitStatus, 2);
  const std::string slope = "Slope cannot be less than or equal to zero unless you enter a control depth.\n";
  // The slope falls linearly from 0.003 at distance 0 to -0.001 at 2000, so node 1999 gets 0.003 -
  // 0.004 * 1999 / 2000 = -0.000998. Unsteady node 1, at node 1000, still has 0.001, so node 2 is
  // the one reported. The search text joins both messages, so the refusal must follow the slope
  // message directly.
  EXPECT_NE(result.console.find(slope + "Simulation could not be run. Morphology.dat: the bed slope at "
                                        "unsteady node 2 (node 1999) is -0.000998;"),
            std::string::npos)
      << result.console;
  EXPECT_NE(result.log.find(slope + "Simulation could not be run. "), std::string::npos) << result.log;
  // The start message must be absent, which places the refusal before the calculations it
  // announces.
  EXPECT_EQ(result.console.find("Starting the Calvora calculations"), std::string::npos);
}

}  // namespace
}  // namespace calvora
