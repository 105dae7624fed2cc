// Whole runs of the program on the example reach (2000 nodes, 24 hourly steps): the
// method and shading announcements, the per-step lines, the result files per method,
// the wrong methodology code and the undefined shading method.
#include "schemes/solver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>
#include <string>

#include "support/program_run.h"

namespace calvora::testing {
namespace {

// The methodology goes into g of Shading_inputs and the shading method into e of Temporal_Domain;
// everything else is the same for each run. The inputs are named by an absolute path in the source
// tree, while the output folder "out" is relative, so the results land in the run's own folder.
std::string exampleConfig(int methodology, int shadingMethod) {
  return std::string("<?xml version=\"1.0\"?>\n<Run>\n  <Inputs folder=\"") + CALVORA_SOURCE_DIR +
         "/examples/in\"/>\n  <Outputs folder=\"out\"/>\n"
         "  <Temporal_Domain a=\"20260715\" b=\"20260715\" c=\"0\" d=\"0\" e=\"" +
         std::to_string(shadingMethod) +
         "\" f=\"14\" g=\"0.1\" h=\"0.035\" i=\"8\"/>\n"
         "  <Shading_inputs a=\"47.2\" b=\"8.3\" c=\"0\" d=\"0\" e=\"1\" f=\"2000\" g=\"" +
         std::to_string(methodology) +
         "\" h=\"0\" i=\"24\" j=\"1\"/>\n"
         "  <Unsteady_inputs a=\"100\" b=\"5\"/>\n</Run>\n";
}

// Constructing one runs the whole program, so a test only inspects what is left: the exit status,
// console and log in result, and the files under work. The folder is a member because the helpers
// read result files from it after the run.
struct ExampleRun {
  TempFolder work;
  ProgramResult result;
  ExampleRun(int methodology, int shadingMethod) {
    writeWholeFile(work.path() / "config.xml", exampleConfig(methodology, shadingMethod));
    // The configuration names the relative folder "out", so it is set up before the program
    // starts.
    std::filesystem::create_directories(work.path() / "out");
    result = runProgram(work.path(), "config.xml");
  }
  bool hasResult(const std::string& name) const {
    return std::filesystem::exists(work.path() / "out" / ("2D_" + name + ".csv"));
  }
  // Splits the file into lines and each line at its commas, keeping the values as text. A comma at
  // the end of a line adds no value: "14,15," gives two, while "14,,15" gives three with an empty
  // one in the middle.
  std::vector<std::vector<std::string>> resultRows(const std::string& name) const {
    std::istringstream text(readWholeFile(work.path() / "out" / ("2D_" + name + ".csv")));
    std::vector<std::vector<std::string>> rows;
    for (std::string line; std::getline(text, line);) {
      std::vector<std::string> values;
      std::istringstream fields(line);
      for (std::string value; std::getline(fields, value, ',');) values.push_back(value);
      rows.push_back(values);
    }
    return rows;
  }
};

// Counts matches that do not overlap, since the search resumes behind the last match: "aa" is
// found twice in "aaaa". The part must not be empty, because its length is what moves the search
// forward.
int occurrences(const std::string& text, const std::string& part) {
  int count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

const std::string kSkyView = "Solving SW/LW Rad. Flux based on Sky View Factor and provided heights...";
const std::string kWrongCode = "Wrong modeling methodology code! Check the methodology code and try again.";

TEST(SolverRun, CrankNicolsonAnnouncesStepsAndWritesTemperatureAndEnergyFlux) {
  const ExampleRun run(1, 1);
  const std::string& console = run.result.console;
  // A completed run of this scheme ends with status 1, not 0.
  EXPECT_EQ(run.result.exitStatus, 1);
  EXPECT_NE(console.find("...done!\n\nSolving the Crank-Nicolson method...\n\n\n" + kSkyView +
                         "\n\n*** The Average of the initialT_T0:  "),
            std::string::npos);
  // The log carries the same messages as the console but without the blank lines between them, so
  // each needs its own expected text.
  EXPECT_NE(run.result.log.find("Solving the Crank-Nicolson method...\n" + kSkyView +
                                "\n*** The Average of the initialT_T0:  "),
            std::string::npos);
  // The console shows the average with one to four decimals and the log with exactly six, for
  // example 14.0237 against 14.023700. The line break after the digits makes a longer number fail.
  EXPECT_TRUE(std::regex_search(console, std::regex("\n\\*\\*\\* The Average of the initialT_T0:  \\d+\\.\\d{1,4}\n0 "
                                                    "time step out of 24 completed.\n")));
  EXPECT_TRUE(std::regex_search(run.result.log, std::regex("\n\\*\\*\\* The Average of the initialT_T0:  \\d+\\.\\d{6}\n0 "
                                                           "time step out of 24 completed.\n")));
  // The 24 values per node include the starting one, which leaves 23 steps to compute, announced
  // as 0 to 22.
  EXPECT_EQ(occurrences(console, "*** The Average of the initialT_T0:  "), 23);
  EXPECT_NE(console.find("22 time step out of 24 completed.\n... Crank-Nicolson modeling methodology is done!\n"
                         "End of Simulation...\n"),
            std::string::npos);
  EXPECT_EQ(console.find("23 time step"), std::string::npos);

  const auto temperature = run.resultRows("Temperature");
  const auto energy = run.resultRows("EnergyFlux");
  ASSERT_EQ(temperature.size(), 2000u);
  ASSERT_EQ(energy.size(), 2000u);
  for (const auto& row : temperature) {
    // Stops the test on a short row, before an index outside it is read.
    ASSERT_EQ(row.size(), 24u);
    EXPECT_EQ(row[0], "14");  // node 0 too: the upstream series enters as a virtual node
  }
  // The comparison is of text. A last value other than the starting "14" shows that the steps
  // changed node 0.
  EXPECT_NE(temperature[0][23], "14");
  EXPECT_EQ(energy[0].size(), 24u);
}

TEST(SolverRun, RungeKuttaReportsBothStagesAndWritesItsResults) {
  const ExampleRun run(3, 1);
  const std::string& console = run.result.console;
  // The hourly example's real discharges make the scheme overflow within a few steps:
  // it writes its files and then ends with status 2, naming a value that is not finite.
  EXPECT_EQ(run.result.exitStatus, 2);
  EXPECT_NE(console.find("\nSimulation could not be run. The results are not finite: out/2D_Temperature.csv holds "),
            std::string::npos);
  EXPECT_NE(console.find("\nSolving the Runge-Kutta method...\n\n\n" + kSkyView + "\n\n*** The Average of the T_K1:  "),
            std::string::npos);
  // The stage average must come directly before the step's own average and its completion line.
  // The values may be any text, because an overflowing run need not print ordinary numbers.
  EXPECT_TRUE(std::regex_search(console, std::regex("\\*\\*\\* The Average of the T_K1:  [^\n]+\n"
                                                    "\\*\\*\\* The Average of the initialT_T0:  [^\n]+\n"
                                                    "0 time step out of 24 completed.\n")));
  // All 23 steps are announced although the values overflow early: the scheme runs to its end
  // before the results are refused.
  EXPECT_EQ(occurrences(console, "*** The Average of the T_K1:  "), 23);
  EXPECT_EQ(occurrences(run.result.log, "*** The Average of the initialT_T0:  "), 23);
  EXPECT_NE(console.find("22 time step out of 24 completed.\n... Runge-Kutta modeling methodology is done!\n"),
            std::string::npos);

  const auto temperature = run.resultRows("Temperature");
  ASSERT_EQ(temperature.size(), 2000u);
  EXPECT_NE(temperature[0][0], "14");  // node 0 holds the upstream series from step 0 on
  // Starts at 1 because only node 0 differs in the first column.
  for (std::size_t i = 1; i < temperature.size(); ++i) EXPECT_EQ(temperature[i][0], "14");
  EXPECT_EQ(run.resultRows("EnergyFlux").size(), 2000u);
}

// The parameter is the methodology code.
class WrongMethodologyRun : public ::testing::TestWithParam<int> {};

TEST_P(WrongMethodologyRun, ReportsTheCodeInTheSolverAndInTheRunDriverAndWritesNothing) {
  const ExampleRun run(GetParam(), 1);
  EXPECT_EQ(run.result.exitStatus, 2);  // no scheme has the code: nothing written
  EXPECT_NE(run.result.console.find(kSkyView + "\n\n" + kWrongCode + "\n" + kWrongCode + "\nEnd of Simulation...\n"),
            std::string::npos);
  EXPECT_NE(run.result.log.find(kSkyView + "\n" + kWrongCode + "\n" + kWrongCode + "\nEnd of Simulation...\n"),
            std::string::npos);
  // The sky view message begins with "Solving SW/LW", so it does not count here; only a scheme's
  // own announcement would.
  EXPECT_EQ(occurrences(run.result.console, "Solving the"), 0);
  EXPECT_EQ(occurrences(run.result.console, "time step out of"), 0);
  EXPECT_FALSE(run.hasResult("Temperature"));
  EXPECT_FALSE(run.hasResult("EnergyFlux"));
}

// The codes just below and just above the four schemes, 1 to 4.
INSTANTIATE_TEST_SUITE_P(Codes, WrongMethodologyRun, ::testing::Values(0, 5));

// A shading method outside 1 and 2 is refused before the run by every methodology: no
// set-up, no "Wrong shortwave radiation methodology!!" at every flux evaluation, no file.
class UndefinedShadingRun : public ::testing::TestWithParam<int> {};

// The parameter is the methodology; the shading method is 3 throughout, so the refusal cannot
// depend on the scheme.
TEST_P(UndefinedShadingRun, IsRefusedBeforeTheRun) {
  const ExampleRun run(GetParam(), 3);
  EXPECT_EQ(run.result.exitStatus, 2) << run.result.console;
  EXPECT_NE(run.result.log.find("Simulation could not be run. The shading method (fifth value of Temporal_Domain) "
                                "is 3; it must be 1 or 2"),
            std::string::npos)
      << run.result.log;
  // Both outputs are searched, so a message that reached only one of them would still be noticed.
  for (const std::string* text : {&run.result.console, &run.result.log}) {
    EXPECT_EQ(occurrences(*text, "Wrong shortwave radiation methodology!!"), 0);
    EXPECT_EQ(occurrences(*text, "Calculating time steps"), 0);
  }
  EXPECT_FALSE(run.hasResult("Temperature"));
}

INSTANTIATE_TEST_SUITE_P(Schemes, UndefinedShadingRun, ::testing::Values(1, 2, 3, 4));

}  // namespace
}  // namespace calvora::testing
