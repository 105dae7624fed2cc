#include "fluxes/flux_validation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/input_error.h"
#include "fluxes/flux_test_state.h"
#include "support/program_run.h"

namespace calvora {
namespace {

constexpr double kHeader = -99999.0;  // what a header line stores in a real column

// A Morphology.dat record: header row, one row per site, the end-of-file copy.
MorphologyData morphology(const std::vector<double>& distances, const std::vector<double>& terrainRows,
                          const std::vector<double>& terrainColumns) {
  // The three vectors must be equally long, because the loop takes its bound from distances alone
  // and indexes the other two with it.
  MorphologyData record;
  record.distance.push_back(kHeader);
  record.terrainRow.push_back(kHeader);
  record.terrainColumn.push_back(kHeader);
  for (size_t i = 0; i < distances.size(); ++i) {
    record.distance.push_back(distances[i]);
    record.terrainRow.push_back(terrainRows[i]);
    record.terrainColumn.push_back(terrainColumns[i]);
  }
  // Repeats the last site, and rowCount then counts the header and this copy too: three sites give
  // five rows.
  record.distance.push_back(record.distance.back());
  record.terrainRow.push_back(record.terrainRow.back());
  record.terrainColumn.push_back(record.terrainColumn.back());
  record.rowCount = static_cast<int32_t>(record.distance.size());
  return record;
}

// Same layout as morphology(): header, sites, copy of the last row. Two sites therefore give a
// rowCount of 4.
ShadingData shading(const std::vector<double>& distances, const std::vector<double>& elevations) {
  ShadingData record;
  record.distance = {kHeader};
  record.groundElevation = {kHeader};
  record.distance.insert(record.distance.end(), distances.begin(), distances.end());
  record.groundElevation.insert(record.groundElevation.end(), elevations.begin(), elevations.end());
  record.distance.push_back(record.distance.back());
  record.groundElevation.push_back(record.groundElevation.back());
  record.rowCount = static_cast<int32_t>(record.distance.size());
  return record;
}

// A reach of 250 nodes on a 3 x 3 terrain grid whose inputs pass every check.
struct FluxValidation : ::testing::Test {
  ModelInputs inputs = testing::fluxTestInputs();
  FluxCheckSettings settings;

  void SetUp() override {
    settings.methodology = parseMethodology(1);
    settings.shadingMethod = parseShadingMethod(1);
    settings.sensibleHeatMethod = parseSensibleHeatMethod(1);
    settings.nodeCount = 250;
    settings.timeStepCount = 1;
    settings.extinctionPathLength = 10.0;
    inputs.dem.rowCount = 3;
    inputs.dem.columnCount = 3;
    inputs.morphology = morphology({0.0, 100.0, 200.0}, {1.0, 2.0, 3.0}, {1.0, 2.0, 3.0});
    inputs.shading = shading({0.0, 100.0}, {10.0, 9.0});
    inputs.weather.relativeHumidity = {50.0, 100.0, 60.0, 60.0, 60.0};
    inputs.weather.line = {2, 3, 4, 5, 5};  // the header is line 1; the end-of-file copy is line 5's
    inputs.weather.rowCount = 5;
  }

  // The message of the refusal, or "" when the inputs pass.
  std::string refusal() const {
    // Only InputError becomes a message. Any other exception leaves this function and fails the
    // test instead of passing for a refusal.
    try {
      validateFluxInputs(inputs, settings);
    } catch (const InputError& error) {
      return error.what();
    }
    return "";
  }
};

TEST_F(FluxValidation, AcceptsAReachInsideTheGrid) { EXPECT_EQ(refusal(), ""); }

TEST_F(FluxValidation, RefusesANodeWhoseCellLiesOutsideTheGrid) {
  // Only the third site's column changes, from 3 to 4, one past the grid. The first node to take
  // that cell is 200, the site's own distance.
  inputs.morphology = morphology({0.0, 100.0, 200.0}, {1.0, 2.0, 3.0}, {1.0, 2.0, 4.0});
  const std::string message = refusal();
  // The space after the number keeps a longer one, such as 2000, from matching.
  EXPECT_NE(message.find("node 200 "), std::string::npos) << message;
  EXPECT_NE(message.find("row 3, column 4"), std::string::npos) << message;
  EXPECT_NE(message.find("3 rows and 3 columns"), std::string::npos) << message;
}

TEST_F(FluxValidation, RefusesANodeThatNoMorphologyRowReaches) {
  // The last site lies beyond the last node, so node 250 keeps cell (0, 0).
  inputs.morphology =
      morphology({0.0, 100.0, 200.0, 300.0}, {1.0, 2.0, 3.0, 3.0}, {1.0, 2.0, 3.0, 3.0});
  const std::string message = refusal();
  EXPECT_NE(message.find("node 250 "), std::string::npos) << message;
  EXPECT_NE(message.find("row 0, column 0"), std::string::npos) << message;
}

TEST_F(FluxValidation, RefusesAnEmptyMorphologyRecord) {
  inputs.morphology = MorphologyData{};
  // With no rows at all, the very first node is already without a cell, so the message names node
  // 1.
  EXPECT_NE(refusal().find("node 1 "), std::string::npos);
}

TEST_F(FluxValidation, TerrainAndExtinctionMatterOnlyForShadingMethodOne) {
  // Row 7 lies outside the three-row grid and the path length below is zero, so two inputs are
  // wrong for shading method 1, yet method 2 accepts both. Back under method 1, the path length is
  // the one the message must name.
  inputs.morphology = morphology({0.0, 100.0, 200.0}, {1.0, 2.0, 7.0}, {1.0, 2.0, 3.0});
  settings.extinctionPathLength = 0.0;
  settings.shadingMethod = parseShadingMethod(2);
  EXPECT_EQ(refusal(), "");
  settings.shadingMethod = parseShadingMethod(1);
  EXPECT_NE(refusal().find("extinction path length"), std::string::npos);
}

// What only the legacy heat exchange reads (the extinction path length of shading method
// 1, the sensible-heat method's ground elevation and saturated air) refuses codes 1-3 and
// leaves the physical scheme, whose own exchange reads none of it, to run.
TEST_F(FluxValidation, ThePhysicalSchemeIsNotRefusedForWhatOnlyTheLegacyExchangeReads) {
  const struct {
    const char* what;
    int sensibleHeatMethod;
    double extinctionPathLength;
    Series elevations;  // of Shading.dat at 0 and 100 m
    const char* legacyRefusal;
  } cases[] = {
      {"extinction path 0", 1, 0.0, {10.0, 9.0}, "extinction path length"},
      {"ground at the displacement height", 1, 10.0, {10.0, 5.0}, "sensible heat method 2 or 3"},
      {"saturated air, Bowen ratio", 3, 10.0, {10.0, 9.0}, "relative humidity"},
  };
  settings.timeStepCount = 3;  // the weather rows read include the saturated one
  for (const auto& c : cases) {
    settings.sensibleHeatMethod = parseSensibleHeatMethod(c.sensibleHeatMethod);
    settings.extinctionPathLength = c.extinctionPathLength;
    inputs.shading = shading({0.0, 100.0}, c.elevations);
    settings.methodology = parseMethodology(1);
    EXPECT_NE(refusal().find(c.legacyRefusal), std::string::npos) << c.what << ": " << refusal();
    settings.methodology = parseMethodology(4);
    EXPECT_EQ(refusal(), "") << c.what;
  }
}

TEST_F(FluxValidation, RefusesAGroundElevationAtOrBelowTheDisplacementHeight) {
  // Elevation 10 - 0.05 x: node 197 is the first at or below 0.175 m (extrapolated).
  inputs.shading = shading({0.0, 100.0}, {10.0, 5.0});
  // Node 196 lies at 10 - 9.8 = 0.20 m and still passes; node 197 lies at 10 - 9.85 = 0.15 m. Both
  // are beyond the last site at 100 m, so the line through the two sites is extended to them.
  const std::string message = refusal();
  EXPECT_NE(message.find("node 197 is 0.15 m"), std::string::npos) << message;
  EXPECT_NE(message.find("sensible heat method 2 or 3"), std::string::npos) << message;
  settings.sensibleHeatMethod = parseSensibleHeatMethod(2);
  EXPECT_EQ(refusal(), "");
}

TEST_F(FluxValidation, RefusesSaturatedAirForTheBowenMethodsOnTheRowsTheRunReads) {
  settings.sensibleHeatMethod = parseSensibleHeatMethod(3);
  EXPECT_EQ(refusal(), "");  // the fine grid reads only the first row
  settings.timeStepCount = 2;
  const std::string message = refusal();
  EXPECT_NE(message.find("the relative humidity of line 3 is 100 %"), std::string::npos) << message;
  EXPECT_NE(message.find("sensible heat method 3"), std::string::npos) << message;
  EXPECT_NE(message.find("choose sensible heat method 1"), std::string::npos) << message;

}

// The explicit scheme reads the humidity interpolated onto its unsteady steps 1 ..
// 2880 (4 hours of 5 s steps) over the time axis 0, 720, 1440, 2160 | 2880: only a
// value the steps reach makes the Bowen ratio undefined.
TEST_F(FluxValidation, ExplicitSchemeRefusesOnlySaturatedAirItsStepsReach) {
  settings.methodology = parseMethodology(2);
  settings.sensibleHeatMethod = parseSensibleHeatMethod(2);
  settings.timeStepCount = 4;
  settings.unsteadyTimeStep = 5.0;
  // An hour holds 3600 / 5 = 720 steps. The four times start the hours, and the fifth humidity
  // value belongs to step 2880, where the last hour ends.
  inputs.time.unsteadyStep = {0.0, 720.0, 1440.0, 2160.0};
  inputs.time.rowCount = 4;
  // In the first case step 1 is already down to 100 - 40 / 720, about 99.94. In the third, step
  // 719 reaches about 99.93 and step 720 exactly 100. The last case climbs to 99.999 but never
  // touches 100, so nearly saturated air is accepted.
  const struct {
    Series humidity;
    const char* refusalPart;  // "" when accepted
  } cases[] = {
      {{100.0, 60.0, 60.0, 60.0, 60.0}, ""},                      // point 0: before step 1
      {{100.0, 100.0, 60.0, 60.0, 60.0}, "unsteady step 1, "},    // 100 all along the first hour
      {{50.0, 100.0, 60.0, 60.0, 60.0}, "unsteady step 720, "},   // reached exactly
      {{50.0, 60.0, 60.0, 60.0, 100.0}, "unsteady step 2880, "},  // the end of the run
      {{50.0, 60.0, 60.0, 99.0, 99.999}, ""},
  };
  for (const auto& c : cases) {
    inputs.weather.relativeHumidity = c.humidity;
    const std::string message = refusal();
    // An empty string is found in every message, so acceptance needs this exact comparison; the
    // search below would pass whatever the refusal said.
    if (*c.refusalPart == '\0') {
      EXPECT_EQ(message, "");
    } else {
      EXPECT_NE(message.find(c.refusalPart), std::string::npos) << message;
      EXPECT_NE(message.find("sensible heat method 2"), std::string::npos) << message;
    }
  }
}

TEST_F(FluxValidation, RunsWithoutFluxesAreNotChecked) {
  // Both faults set here would be refused under methodology 1 with shading method 1, so an empty
  // message shows that methodology 5 skips the checks.
  settings.methodology = parseMethodology(5);
  settings.extinctionPathLength = 0.0;
  inputs.morphology = MorphologyData{};
  EXPECT_EQ(refusal(), "");
}

TEST(FluxCheckSettingsTest, ReadsTheValuesFromTheirPositions) {
  const ModelInputs inputs = testing::fluxTestInputs();
  // The values are found by their place in the element, not by attribute name: the path length is
  // the ninth value of Temporal_Domain here and in the program test below, though the two
  // configurations name it differently.
  const FluxCheckSettings settings = fluxCheckSettings(inputs.config, readRunSettings(inputs.config));
  EXPECT_EQ(settings.methodology, Methodology::crankNicolson);
  EXPECT_EQ(settings.shadingMethod, ShadingMethod::heightsAndSkyView);
  EXPECT_EQ(settings.sensibleHeatMethod, SensibleHeatMethod::windProfile);
  EXPECT_EQ(settings.nodeCount, 4);
  EXPECT_EQ(settings.timeStepCount, 2);
  EXPECT_EQ(settings.extinctionPathLength, 10.0);
}

TEST(FluxValidationProgramTest, ARefusedRunEndsBeforeTheSolverWithStatusTwo) {
  testing::TempFolder folder;
  // Without the recursive option, copy takes the files directly inside the folder and leaves out
  // any subfolders.
  std::filesystem::copy(std::filesystem::path(CALVORA_SOURCE_DIR) / "examples" / "in",
                        folder.path() / "in");
  // The zero ninth value of Temporal_Domain together with shading method 1 is what the run must be
  // refused for; the input files are the example's own.
  testing::writeWholeFile(folder.path() / "config.xml", R"(<Calvora>
  <Inputs folder="in"/>
  <Outputs folder="out"/>
  <Temporal_Domain start="20260715" end="20260715" unused="0" startHour="0" shadingMethod="1" initialTemperature="14.0" shadowOffset="0.1" roughness="0.035" extinctionPath="0"/>
  <Shading_inputs latitude="47.2" longitude="8.3" unused1="0" unused2="0" timeZone="1" nodes="2000" methodology="1" unused3="0" timeSteps="24" sensibleHeat="1"/>
  <Unsteady_inputs distanceStep="20" timeStep="5"/>
</Calvora>
)");
  std::filesystem::create_directory(folder.path() / "out");
  const testing::ProgramResult run = testing::runProgram(folder.path(), "config.xml");
  EXPECT_EQ(run.exitStatus, 2);
  const std::string refusal =
      "Simulation could not be run. The extinction path length (ninth value of Temporal_Domain) is "
      "0; shading method 1 divides by it. Give a positive length or choose shading method 2.";
  EXPECT_NE(run.console.find(refusal + "\n"), std::string::npos) << run.console;
  // This text must be absent, which shows that the refusal came before the time steps were begun.
  EXPECT_EQ(run.console.find("Calculating time steps"), std::string::npos);
}

}  // namespace
}  // namespace calvora
