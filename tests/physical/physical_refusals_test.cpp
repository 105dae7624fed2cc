// What the physical scheme refuses beyond the channel and discharge checks of the
// validation tests: settings it has no formula for, tributaries outside the reach, an
// inflow file without a step row, an abstraction that takes more water than the routed
// flow brings to it, a number beyond double precision and a reach too
// large for the memory. Each is refused with status 2, its reason on the console and no
// file in the output folder, also when the refusal comes part way through a run that
// writes its daily summary and NetCDF file as it goes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "support/program_run.h"

namespace calvora {
namespace {

namespace fs = std::filesystem;
using testing::readWholeFile;
using testing::runProgram;
using testing::TempFolder;
using testing::writeWholeFile;

const fs::path kExamples = fs::path(CALVORA_SOURCE_DIR) / "examples";

// The example's physical configuration on 3 hours, with a replaced text.
std::string config(const std::string& from = "", const std::string& to = "") {
  std::string text = readWholeFile(kExamples / "config_physical.xml");
  const auto replace = [&text](const std::string& a, const std::string& b) {
    text.replace(text.find(a), a.size(), b);
  };
  replace("timeSteps=\"24\"", "timeSteps=\"3\"");
  if (!from.empty()) replace(from, to);
  return text;
}

// A file's lines rewritten by the given function of (row index, line); an empty result drops the line.
void rewriteLines(const fs::path& file, const std::function<std::string(int, const std::string&)>& change) {
  std::istringstream in(readWholeFile(file));
  std::ostringstream out;
  int row = 0;
  for (std::string line; std::getline(in, line); ++row) {
    const std::string changed = change(row, line);
    if (!changed.empty()) out << changed << '\n';
  }
  writeWholeFile(file, out.str());
}

TEST(PhysicalRefusals, SettingsInflowsAndAbstractionsTheSchemeCannotRunOn) {
  struct Case {
    const char* what;
    std::string configuration;
    std::function<std::string(int, const std::string&)> inflow;  // empty: unchanged
    const char* reason;
    const char* sources = "";  // the text of in_physical/Sources.csv; empty: none
  };
  // The upstream discharge rises from 0.3 to 3 m3/s within the first hour while an
  // abstraction 1500 m downstream rises from 0 to 2.5 m3/s: at every instant the inflows
  // cover it, but the rise takes half an hour to reach the abstraction.
  const auto rise = [](int row, const std::string& line) {
    if (row < 2) return line;
    return std::string(row == 2 ? "2,0.3,14,0.15,12,0.1,16" : "3,3,14,0.15,12,0.1,16");
  };
  const char* abstraction = "distance,1500\n0,0,10\n1,-2.5,10\n";
  const std::string withSources = config("<Unsteady_inputs", "<Physical_inputs sources=\"Sources.csv\"/>\n  <Unsteady_inputs");
  const Case cases[] = {
      {"shading method 3", config("shadingMethod=\"1\"", "shadingMethod=\"3\""), nullptr, "The shading method"},
      {"a wind measured 20 cm above the water",
       config("sensibleHeat=\"1\"", "sensibleHeat=\"1\" windHeight=\"0.2\""), nullptr,
       "The wind measurement height (eleventh value of Shading_inputs) is 0.2 m"},
      {"tributary beyond the last node", config(),
       [](int row, const std::string& line) { return row == 1 ? std::string("1,0,1,0,2000,0,1400") : line; },
       "inflow 2 enters at node 2000, outside the nodes 0 to 1999"},
      {"no step row", config(), [](int row, const std::string& line) { return row <= 1 ? line : std::string(); },
       "Inflow.dat holds no step row"},
      {"an abstraction the routed rise reaches too late", withSources, rise,
       "The water reaching node 1500 between forcing rows 1 and 2 (Inflow.dat lines 3 and 4, upstream discharge 0.3 "
       "to 3 m3/s) does not cover what leaves it there",
       abstraction},
      {"the same, the daily summary and NetCDF file begun",
       config("<Unsteady_inputs",
              "<Physical_inputs sources=\"Sources.csv\" dailySummary=\"yes\" netcdf=\"run.nc\"/>\n  <Unsteady_inputs"),
       rise, "between forcing rows 1 and 2", abstraction},
      {"a reach whose matrices exceed the machine's memory", config("nodes=\"2000\"", "nodes=\"2000000000\""),
       nullptr, "The matrices of this physical run (2000000000 nodes, 3 hours) need an estimated"},
      {"a tributary discharge beyond double precision", config(),
       [](int row, const std::string& line) { return row == 3 ? std::string("3,1.2,14,1e309,12,0.1,16") : line; },
       "Inflow.dat line 4, column 4 (discharge of inflow 2)"},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    fs::copy(kExamples / "in_physical", folder.path() / "in_physical", fs::copy_options::recursive);
    fs::create_directory(folder.path() / "out_physical");
    writeWholeFile(folder.path() / "config.xml", c.configuration);
    if (c.inflow) rewriteLines(folder.path() / "in_physical" / "Inflow.dat", c.inflow);
    if (*c.sources != '\0') writeWholeFile(folder.path() / "in_physical" / "Sources.csv", c.sources);
    const auto result = runProgram(folder.path(), "config.xml");
    EXPECT_EQ(result.exitStatus, 2) << c.what << "\n" << result.console;
    EXPECT_NE(result.console.find(std::string("Simulation could not be run. ")), std::string::npos) << c.what;
    EXPECT_NE(result.console.find(c.reason), std::string::npos) << c.what << "\n" << result.console;
    EXPECT_TRUE(fs::is_empty(folder.path() / "out_physical")) << c.what;
  }
}

// Shading method 1: the terrain cells are those the physical reach assigns (nodes
// upstream of the first site take its cell), checked before the run.
TEST(PhysicalRefusals, TerrainCellsFollowThePhysicalReach) {
  struct Case {
    const char* what;
    std::string firstSite;  // Morphology.dat data row 1
    int status;
  };
  const Case cases[] = {
      {"first site 5 m downstream", "1,5,0,5,0.45,1.2,0.0031,21,3,0,0,2", 0},
      {"first site's cell beyond the grid's 41 rows", "1,0,0,5,0.45,1.2,0.0031,42,3,0,0,2", 2},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    fs::copy(kExamples / "in_physical", folder.path() / "in_physical", fs::copy_options::recursive);
    fs::create_directory(folder.path() / "out_physical");
    writeWholeFile(folder.path() / "config.xml", config());
    rewriteLines(folder.path() / "in_physical" / "Morphology.dat",
                      [&c](int row, const std::string& line) { return row == 1 ? c.firstSite : line; });
    const auto result = runProgram(folder.path(), "config.xml");
    EXPECT_EQ(result.exitStatus, c.status) << c.what << "\n" << result.console;
    const bool refused = result.console.find("outside the DEM.txt grid") != std::string::npos;
    EXPECT_EQ(refused, c.status == 2) << c.what << "\n" << result.console;
    EXPECT_EQ(fs::exists(folder.path() / "out_physical" / "2D_Temperature.csv"), c.status == 0) << c.what;
  }
}

// Not a refusal: a fractional tributary node runs on the node it truncates to, and the
// run says so once, on the console and in the log.
TEST(PhysicalRefusals, FractionalTributaryNodeIsWarnedAndTruncated) {
  TempFolder folder;
  fs::copy(kExamples / "in_physical", folder.path() / "in_physical", fs::copy_options::recursive);
  fs::create_directory(folder.path() / "out_physical");
  writeWholeFile(folder.path() / "config.xml", config());
  rewriteLines(folder.path() / "in_physical" / "Inflow.dat",
                [](int row, const std::string& line) { return row == 1 ? std::string("1,0,1,0,600.5,0,1400") : line; });
  const auto result = runProgram(folder.path(), "config.xml");
  EXPECT_EQ(result.exitStatus, 0) << result.console;
  const std::string warning =
      "Warning: Inflow.dat line 2, column 5: inflow 2 enters at node 600.5; the physical scheme's nodes are whole "
      "metres, it takes node 600.\n";
  EXPECT_NE(result.console.find(warning), std::string::npos) << result.console;
  EXPECT_NE(result.log.find(warning), std::string::npos);
  EXPECT_EQ(result.console.find("inflow 3 enters"), std::string::npos);  // 1400 is whole
}

}  // namespace
}  // namespace calvora
