// The Physical_inputs element: read by attribute name, absent meaning the settings of
// every earlier configuration, and every value that cannot be meant refused with the
// attribute and the value in the message.
#include "physical/physical_options.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "base/input_error.h"

namespace calvora {
namespace {

// Builds a whole configuration in memory in which only the Physical_inputs text varies. An empty
// argument leaves the element out entirely, which is how the absent case is made. The console
// stream is local, so whatever the parser writes there is dropped.
ConfigFile configWith(const std::string& physicalInputs) {
  std::ostringstream console;
  return ConfigFile::parseText(
      "<Calvora>\n  <Inputs folder=\"in\"/>\n  <Outputs folder=\"out\"/>\n"
      "  <Temporal_Domain start=\"20260715\" end=\"20260715\" unused=\"0\" startHour=\"0\" shadingMethod=\"2\"/>\n"
      "  <Shading_inputs latitude=\"45\" longitude=\"15\" unused1=\"0\" unused2=\"0\" timeZone=\"1\" nodes=\"200\"/>\n"
      "  <Unsteady_inputs distanceStep=\"10\" timeStep=\"10\"/>\n" +
          physicalInputs + "</Calvora>\n",
      console);
}

TEST(PhysicalOptions, AbsentElementKeepsEveryEarlierSetting) {
  const PhysicalOptions o = readPhysicalOptions(configWith(""));
  EXPECT_EQ(o.cellLength, 1.0);
  EXPECT_EQ(o.outputEvery, 1);
  EXPECT_FALSE(o.outputSpacing);
  EXPECT_TRUE(o.outputDistances.empty());
  EXPECT_TRUE(o.csv);
  EXPECT_TRUE(o.netcdfFile.empty());
  EXPECT_FALSE(o.dailySummary);
  EXPECT_TRUE(o.sourcesFile.empty());
}

// The attributes stand in a different order from the fields checked below. outputSpacing is left
// out because the reader refuses it together with outputDistances.
TEST(PhysicalOptions, AttributesAreReadByNameInAnyOrder) {
  const PhysicalOptions o = readPhysicalOptions(configWith(
      "<Physical_inputs netcdf=\"run.nc\" outputDistances=\"0 1250.5  90\" cellLength=\"50\" csv=\"no\" "
      "dailySummary=\"yes\" outputEvery=\"3\" sources=\"Sources.csv\"/>\n"));
  EXPECT_EQ(o.cellLength, 50.0);
  EXPECT_EQ(o.outputEvery, 3);
  // The distances keep the order they were written in, unsorted, and the double space adds no
  // empty entry.
  EXPECT_EQ(o.outputDistances, (std::vector<double>{0.0, 1250.5, 90.0}));
  // Switching the CSV files off is accepted here because netcdf still names a result; alone it is
  // refused, as a case below checks.
  EXPECT_FALSE(o.csv);
  EXPECT_EQ(o.netcdfFile, "run.nc");
  EXPECT_TRUE(o.dailySummary);
  EXPECT_EQ(o.sourcesFile, "Sources.csv");
}

TEST(PhysicalOptions, ValuesThatCannotBeMeantAreRefusedNamingThem) {
  const struct {
    const char* attributes;
    // For a bad list only the offending entry is looked for, here -1 out of "10 -1".
    const char* named;  // in the message
  } cases[] = {
      {"cellLength=\"0\"", "cellLength=\"0\""},
      {"cellLength=\"0.01\"", "cellLength=\"0.01\""},
      {"cellLength=\"50m\"", "cellLength=\"50m\""},
      {"cellLength=\"nan\"", "cellLength=\"nan\""},
      {"cellLength=\"1e400\"", "cellLength=\"1e400\""},
      {"outputEvery=\"1.5\"", "outputEvery=\"1.5\""},
      {"outputEvery=\"0\"", "outputEvery=\"0\""},
      {"outputSpacing=\"-5\"", "outputSpacing=\"-5\""},
      {"outputDistances=\"10 -1\"", "-1"},
      {"outputDistances=\"\"", "outputDistances"},
      {"outputSpacing=\"100\" outputDistances=\"5\"", "both outputSpacing and outputDistances"},
      {"csv=\"true\"", "csv=\"true\""},
      {"csv=\"no\"", "no result"},
      {"netcdf=\"../x.nc\"", "netcdf=\"../x.nc\""},
      {"cellLenght=\"50\"", "cellLenght"},
  };
  for (const auto& c : cases) {
    // Parsed outside the try block, so an InputError from the parser itself fails the test instead
    // of passing for a refusal of the attribute.
    const ConfigFile config = configWith(std::string("<Physical_inputs ") + c.attributes + "/>\n");
    try {
      readPhysicalOptions(config);
      // Not fatal, so the remaining cases still run.
      ADD_FAILURE() << c.attributes << " was accepted";
    } catch (const InputError& error) {
      EXPECT_NE(std::string(error.what()).find(c.named), std::string::npos) << error.what();
    }
  }
}

// The expected counts follow floor((nodes - 1) / cellLength) + 1, with nodes 1 m apart from 0:
// 2001 nodes on 50 m cells give 2000 / 50 + 1 = 41.
TEST(PhysicalOptions, CellsReachTheLastNodesDistance) {
  EXPECT_EQ(physicalCellCount(2000, 1.0), 2000);  // the 1 m nodes as they were
  EXPECT_EQ(physicalCellCount(2001, 50.0), 41);    // centres 0, 50, ..., 2000
  EXPECT_EQ(physicalCellCount(2000, 50.0), 40);    // the last centre at 1950, short of 1999
  // The last node lies at 2 m, short of a second centre at 10 m, so the one cell at 0 remains.
  EXPECT_EQ(physicalCellCount(3, 10.0), 1);
}

}  // namespace
}  // namespace calvora
