// Inputs that make the heat equation non-finite, run through the program on the
// example reach: refused before the run where the inputs show it, and a run whose
// results are still not finite ends with status 2 and keeps its files.
#include "model/finite_input_checks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "base/input_error.h"
#include "model/run_settings.h"
#include "model/setup.h"
#include "setup_fixture.h"
#include "support/program_run.h"
#include "support/recording_reporter.h"

namespace calvora {
namespace {

using testing::readWholeFile;
using testing::TempFolder;
using testing::writeWholeFile;

using Lines = std::vector<std::vector<std::string>>;  // fields of each line

Lines readFields(const std::filesystem::path& path) {
  Lines lines;
  std::istringstream text(readWholeFile(path));
  for (std::string line; std::getline(text, line);) {
    std::vector<std::string>& fields = lines.emplace_back();
    std::istringstream cut(line);
    for (std::string field; std::getline(cut, field, ',');) fields.push_back(field);
  }
  return lines;
}

void writeFields(const std::filesystem::path& path, const Lines& lines) {
  std::string text;
  for (const auto& fields : lines) {
    for (std::size_t i = 0; i < fields.size(); ++i) text += (i ? "," : "") + fields[i];
    text += '\n';
  }
  writeWholeFile(path, text);
}

// The 1-based line of Weather.dat holding the given hour of the run's day.
std::size_t weatherLine(const Lines& lines, const std::string& hour) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].size() > 1 && lines[i][0] == "20260715" && lines[i][1] == hour) return i + 1;
  }
  return 0;
}

struct BadInput {
  const char* what;
  const char* config;
  const char* file;
  std::function<void(Lines&)> edit;
  const char* message;  // what the program says after "Simulation could not be run. "
};

void setField(Lines& lines, std::size_t line, std::size_t column, const char* value) {
  lines.at(line - 1).at(column - 1) = value;
}

class BadInputRun : public ::testing::TestWithParam<BadInput> {};

TEST_P(BadInputRun, IsRefusedBeforeTheRunNamingTheValue) {
  const BadInput& bad = GetParam();
  TempFolder work;
  const std::filesystem::path examples = std::filesystem::path(CALVORA_SOURCE_DIR) / "examples";
  std::filesystem::copy(examples, work.path(), std::filesystem::copy_options::recursive);
  const std::string inputs = std::string(bad.config) == "config_rk.xml" ? "in_minutely" : "in";
  const std::filesystem::path file = work.path() / inputs / bad.file;
  Lines lines = readFields(file);
  bad.edit(lines);
  writeFields(file, lines);

  const auto result = testing::runProgram(work.path(), bad.config);
  EXPECT_EQ(result.exitStatus, 2) << result.console;
  EXPECT_NE(result.console.find(std::string("Simulation could not be run. ") + bad.message), std::string::npos)
      << result.console;
  EXPECT_EQ(result.log.find("End of Simulation..."), std::string::npos);
  EXPECT_EQ(result.console.find("Solving the"), std::string::npos) << "refused before the scheme starts";
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, BadInputRun,
    ::testing::Values(
        BadInput{"zero sediment depth", "config.xml", "BedData.dat",
                 [](Lines& l) { setField(l, 4, 3, "0"); },
                 "BedData.dat line 4, column 3 (sediment depth): 0 m; the bed conduction divides by the sediment "
                 "depth, which must be positive."},
        BadInput{"negative sediment depth, Runge-Kutta", "config_rk.xml", "BedData.dat",
                 [](Lines& l) { setField(l, 2, 3, "-0.25"); },
                 "BedData.dat line 2, column 3 (sediment depth): -0.25 m"},
        BadInput{"discharge beyond double precision", "config.xml", "GW_Discharge.dat",
                 [](Lines& l) { setField(l, 3, 3, "1e309"); },
                 "GW_Discharge.dat line 3, column 3 (stream discharge): the value reads as inf, not a finite "
                 "number"},
        BadInput{"air temperature beyond double precision", "config.xml", "Weather.dat",
                 [](Lines& l) { setField(l, weatherLine(l, "3"), 3, "-1e309"); },
                 "Weather.dat line 29, column 3 (air temperature): the value reads as -inf"},
        BadInput{"discharge and distance columns swapped", "config.xml", "GW_Discharge.dat",
                 [](Lines& l) {
                   for (std::size_t i = 1; i < l.size(); ++i) std::swap(l[i][1], l[i][2]);
                 },
                 "Node 0, time step 0: flow area -nan m2 and volume -nan m3 from a stream discharge of -1333.33 "
                 "m3/s (GW_Discharge.dat column 3, lines 2 and 3); the heat equation divides by both"}),
    [](const ::testing::TestParamInfo<BadInput>& info) {
      std::string name;
      for (const char* c = info.param.what; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
      return name;
    });

// A zero discharge gives a zero flow area and volume. The refusal names the
// GW_Discharge.dat lines that the interpolation read for the node (the header is line
// 1): at coordinate 10, the distance of data row 2, those of the segment ending there;
// beyond the last row, the last segment's.
TEST(FlowAreaCheck, NamesTheLinesTheInterpolationRead) {
  struct Case {
    std::vector<Series> rows;
    const char* message;
  };
  const Case cases[] = {
      {{{1, 0, 1.0}, {2, 10, 0.0}, {3, 20, 0.0}, {4, 30, 0.0}},
       "Node 9, time step 0: flow area 0 m2 and volume 0 m3 from a stream discharge of 0 m3/s "
       "(GW_Discharge.dat column 3, lines 2 and 3); the heat equation divides by both, which must be finite and "
       "nonzero."},
      {{{1, 0, 1.0}, {2, 5, 1.0}, {3, 10, 1.0}, {4, 15, 0.5}},
       "Node 19, time step 0: flow area 0 m2 and volume 0 m3 from a stream discharge of 0 m3/s "
       "(GW_Discharge.dat column 3, lines 4 and 5); the heat equation divides by both, which must be finite and "
       "nonzero."},
  };
  for (const Case& c : cases) {
    testing::RunInputs run(testing::smallReach());
    run.inputs->groundwater = testing::groundwaterRows(c.rows);
    testing::SilentReporter reporter;
    const ModelSetup setup = runSetup(*run.inputs, run.sun, readRunSettings(run.inputs->config), reporter);
    try {
      checkFlowAreasAndVolumes(setup, run.inputs->groundwater);
      ADD_FAILURE() << "not refused: " << c.message;
    } catch (const InputError& error) {
      EXPECT_EQ(std::string(error.what()), c.message);
    }
  }
}

// Finite inputs can still overflow in the fluxes: the run then ends with status 2,
// naming the first value that is not finite and the count, and keeps its files.
TEST(NonFiniteResults, RunEndsWithStatusTwoAndKeepsItsFiles) {
  TempFolder work;
  const std::filesystem::path examples = std::filesystem::path(CALVORA_SOURCE_DIR) / "examples";
  std::filesystem::copy(examples, work.path(), std::filesystem::copy_options::recursive);
  const std::filesystem::path weather = work.path() / "in" / "Weather.dat";
  Lines lines = readFields(weather);
  setField(lines, weatherLine(lines, "3"), 3, "1e300");  // °F: finite, but its fourth power is not
  writeFields(weather, lines);

  const auto result = testing::runProgram(work.path(), "config.xml");
  EXPECT_EQ(result.exitStatus, 2);
  EXPECT_NE(result.console.find("Simulation could not be run. The results are not finite: out/2D_Temperature.csv "
                                "holds -nan at node 0, time step 4 (line 1, value 5), the first of 82000 values "
                                "that are inf or NaN (40000 in out/2D_Temperature.csv, 42000 in "
                                "out/2D_EnergyFlux.csv)."),
            std::string::npos)
      << result.console;
  EXPECT_EQ(result.log.find("End of Simulation..."), std::string::npos);
  EXPECT_NE(readWholeFile(work.path() / "out" / "2D_Temperature.csv").find("nan"), std::string::npos);
  EXPECT_FALSE(readWholeFile(work.path() / "out" / "2D_EnergyFlux.csv").empty());
}

}  // namespace
}  // namespace calvora
