// The physical scheme as a library: its entry point on the example reach (cut to 1500
// nodes, past both tributaries, and 3 hours to stay fast), what it reports through the reporter, and the heat
// budget lines. The physical laws are tested end to end in physical_validation_test.cpp.
#include "physical/physical_scheme.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "base/input_error.h"
#include "inputs/model_inputs.h"
#include "physical/physical_output.h"
#include "support/physical_scheme_run.h"
#include "support/recording_reporter.h"
#include "support/working_folder.h"

namespace calvora {
namespace {

using testing::RecordingReporter;
using testing::SilentReporter;

// Fixture whose inputs are read from the example folder in the source tree. Only config.xml is
// written to the working folder, so a change to the example data reaches these tests too.
class PhysicalSchemeTest : public testing::WorkingFolderTest {
 protected:
  ModelInputs exampleInputs() {
    const std::filesystem::path in = std::filesystem::path(CALVORA_SOURCE_DIR) / "examples" / "in_physical";
    // The stream is a temporary that closes at the end of this statement, so the configuration is
    // complete on disk before readModelInputs opens it.
    std::ofstream(work_.path() / "config.xml")
        << "<Calvora>\n  <Inputs folder=\"" << in.string() << "\"/>\n  <Outputs folder=\"out\"/>\n"
        << "  <Temporal_Domain start=\"20260715\" end=\"20260715\" unused=\"0\" startHour=\"0\" shadingMethod=\"1\""
           " initialTemperature=\"14.0\" shadowOffset=\"0.1\" roughness=\"0.035\" extinctionPath=\"8.0\"/>\n"
        << "  <Shading_inputs latitude=\"47.2\" longitude=\"8.3\" unused1=\"0\" unused2=\"0\" timeZone=\"2\""
           " nodes=\"1500\" methodology=\"4\" unused3=\"0\" timeSteps=\"3\" sensibleHeat=\"1\"/>\n"
        << "  <Unsteady_inputs distanceStep=\"100\" timeStep=\"5\"/>\n</Calvora>\n";
    // The reader gets its own reporter, so its messages cannot enter the lines the tests compare
    // with the scheme's.
    SilentReporter readerMessages;
    return readModelInputs(ConfigFile((work_.path() / "config.xml").string()), readerMessages);
  }
};

TEST_F(PhysicalSchemeTest, RunsFromTheLibraryWithItsSettingsAndReportsThroughTheReporter) {
  const ModelInputs inputs = exampleInputs();
  SolarPosition sun(inputs);
  for (int32_t row = 0; row < inputs.weather.rowCount; ++row) computeSolarPosition(sun, row);

  RecordingReporter checks, coarse, fine, finer;
  const testing::SchemeRun first = testing::runSchemeOn(inputs, sun, PhysicalSettings{}, checks, coarse);
  PhysicalSettings halved;
  halved.maxCourant = 0.45;
  halved.fluxInterval = 30.0;
  const testing::SchemeRun second = testing::runSchemeOn(inputs, sun, halved, checks, fine);
  PhysicalSettings shorterSubsteps;
  shorterSubsteps.maxCourant = 0.45;
  const testing::SchemeRun third = testing::runSchemeOn(inputs, sun, shorterSubsteps, checks, finer);
  const PhysicalResults& a = first.results;
  const PhysicalResults& b = second.results;

  ASSERT_EQ(a.temperature.size(), 1500u);
  ASSERT_EQ(a.temperature[0].size(), 3u);
  EXPECT_EQ(a.temperature[700][0], 14.0);  // the configured initial temperature
  EXPECT_GT(second.totals.nodeSubsteps, 2 * first.totals.nodeSubsteps - 1500 * 2 * 60);
  for (std::size_t k = 0; k < 1500; k += 50) {
    EXPECT_NEAR(a.temperature[k][2], b.temperature[k][2], 0.02) << k;
    // The flow is routed once per flux interval: the advection's sub-steps leave it as it
    // is, and halving the routing step moves the depth by far less than the flow's change.
    EXPECT_EQ(a.depth[k][2], third.results.depth[k][2]) << k;
    EXPECT_NEAR(a.depth[k][2], b.depth[k][2], 1e-4 * a.depth[k][2]) << k;
  }
  EXPECT_LE(std::fabs(first.totals.budget.closure()), 1e-12);
  // Progress: not a terminal, so one line at the end of each simulated day and of the run.
  ASSERT_EQ(coarse.lines.size(), 3u) << coarse.consoleText;
  EXPECT_EQ(coarse.lines[0], "Solving the physical heat transport (methodology 4)...");
  EXPECT_TRUE(coarse.lines[1].starts_with("Simulated 2026-07-15 02:00: 100.0 % done, about ")) << coarse.lines[1];
  EXPECT_EQ(coarse.lines[2], "... physical heat transport is done!");
  // The pre-run check computes the terrain grid (shading method 1) and reports its pass.
  EXPECT_EQ(checks.consoleText.find("\n  Calculating Slope and Aspect\n\n  Slope and Aspect Calculation Complete\n\n"),
            0u)
      << checks.consoleText;
}

TEST_F(PhysicalSchemeTest, RefusesSettingsOutsideTheirRanges) {
  const ModelInputs inputs = exampleInputs();
  SolarPosition sun(inputs);
  for (int32_t row = 0; row < inputs.weather.rowCount; ++row) computeSolarPosition(sun, row);
  for (const PhysicalSettings settings : {PhysicalSettings{0.0, 60.0}, PhysicalSettings{1.5, 60.0},
                                          PhysicalSettings{0.9, 0.0}, PhysicalSettings{0.9, 7200.0}}) {
    RecordingReporter checks, reporter;
    EXPECT_THROW(testing::runSchemeOn(inputs, sun, settings, checks, reporter), InputError)
        << settings.maxCourant << " " << settings.fluxInterval;
    EXPECT_TRUE(reporter.lines.empty());
  }
}

TEST(HeatBudgetLines, PrintEveryTermAndTheClosure) {
  HeatBudget budget;
  budget.stored = 15.0;
  budget.advectedIn = 100.0;
  budget.advectedOut = 90.0;
  budget.surface = 7.0;
  budget.bed = -2.0;
  // This term unbalances the budget on purpose: 100 - 90 + 7 - 2 + 0.001 = 15.001 against 15
  // stored. The difference of -0.001 over the largest term, 100, gives the closure of -1.000e-05
  // expected below. Groundwater is left unset and must print as zero.
  budget.tributaries = 1e-3;
  RecordingReporter reporter;
  reportHeatBudget(budget, reporter);
  const std::vector<std::string> expected = {
      "Heat budget of the reach over the run (MJ):",
      "  stored heat change: 1.500000000000e+01",
      "  advected in: 1.000000000000e+02",
      "  advected out: 9.000000000000e+01",
      "  surface exchange: 7.000000000000e+00",
      "  bed conduction: -2.000000000000e+00",
      "  groundwater: 0.000000000000e+00",
      "  tributaries: 1.000000000000e-03",
      "  closure error: -1.000e-05 (relative to the largest term)"};
  EXPECT_EQ(reporter.lines, expected);
  // With every term zero the largest term is zero as well; a plain division would give NaN, which
  // fails this comparison.
  EXPECT_EQ(HeatBudget{}.closure(), 0.0);  // a run of one column moves no heat
}

}  // namespace
}  // namespace calvora
