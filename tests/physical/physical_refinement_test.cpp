// Convergence of the physical scheme in its sub-step: the reach of the heat-budget law
// (sun, bed, groundwater, a tributary, hourly swings of the upstream temperature and of
// the discharges) run through the program at the default settings and through the
// scheme's entry point with the Courant limit of the sub-steps halved.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "base/reporter.h"
#include "inputs/model_inputs.h"
#include "physical/physical_scheme.h"
#include "sun/solar_position.h"
#include "support/physical_reach_fixture.h"
#include "support/physical_scheme_run.h"
#include "support/recording_reporter.h"
#include "support/working_folder.h"

namespace calvora {
namespace {

using testing::SilentReporter;

// The scheme's results for the reach written in the current folder.
testing::SchemeRun runScheme(const PhysicalSettings& settings) {
  SilentReporter reporter;
  const ModelInputs inputs = readModelInputs(ConfigFile("config.xml"), reporter);
  SolarPosition sun(inputs);
  for (int32_t row = 0; row < inputs.weather.rowCount; ++row) computeSolarPosition(sun, row);
  return testing::runSchemeOn(inputs, sun, settings, reporter, reporter);
}

testing::PhysicalReach refinementReach() {
  testing::PhysicalReach reach;
  reach.nodeCount = 300;
  reach.hours = 4;
  reach.channel = {0.0, 3.0, 0.4, 0.6, 0.002, 1.5};
  reach.sedimentDepth = 0.2;
  reach.groundwaterTemperature = 10.0;
  reach.groundwaterAccretion = 0.15;
  reach.tributary2Node = 151;
  reach.initialTemperature = 16.0;
  reach.shadeFraction = 0.2;
  reach.skyView = 0.8;
  reach.forcing.clear();
  const double upstream[] = {14.0, 18.0, 15.0, 12.0, 16.0}, q1[] = {0.5, 0.6, 0.45, 0.55, 0.5};
  for (int r = 0; r < 5; ++r) {
    testing::HourlyForcing f;
    f.airTemperature = 27.0;
    f.windSpeed = 2.5;
    f.cloudCover = 0.1;
    f.relativeHumidity = 50.0;
    f.direct = 600.0;
    f.diffuse = 90.0;
    f.upstreamTemperature = upstream[r];
    f.upstreamDischarge = q1[r];
    f.tributary2Discharge = 0.2;
    f.tributary2Temperature = 22.0;
    reach.forcing.push_back(f);
  }
  return reach;
}

using PhysicalRefinement = testing::WorkingFolderTest;

// The largest change of the outlet temperature over the hours between two runs.
double largestOutletChange(const testing::SchemeRun& first, const testing::SchemeRun& second) {
  const PhysicalResults& a = first.results;
  const PhysicalResults& b = second.results;
  const std::size_t outlet = a.temperature.size() - 1;
  double largest = 0.0;
  for (std::size_t c = 0; c < a.temperature[outlet].size(); ++c)
    largest = std::max(largest, std::fabs(a.temperature[outlet][c] - b.temperature[outlet][c]));
  return largest;
}

// Law: halving the sub-step changes the outlet temperature by less than 0.02 K at every
// hour. The entry point at the default settings gives the program's file back to its 6
// printed digits, so the comparison is between sub-steps alone.
TEST_F(PhysicalRefinement, HalvingTheSubStepMovesTheOutletByLessThanTwoHundredthsOfAKelvin) {
  const testing::PhysicalReach reach = refinementReach();
  testing::writePhysicalReach(work_.path(), reach);
  const testing::ProgramResult program = testing::runProgram(work_.path(), "config.xml");
  ASSERT_EQ(program.exitStatus, 0) << program.console;
  const testing::ResultMatrix written = testing::readResultMatrix(work_.path() / "out" / "2D_Temperature.csv");
  ASSERT_TRUE(testing::hasShape(written, reach.nodeCount, reach.hours));

  const PhysicalSettings standard;
  PhysicalSettings halved = standard;
  halved.maxCourant = 0.5 * standard.maxCourant;
  const testing::SchemeRun coarse = runScheme(standard);
  const testing::SchemeRun fine = runScheme(halved);
  EXPECT_GT(fine.totals.nodeSubsteps, coarse.totals.nodeSubsteps * 3 / 2);  // the sub-steps did halve

  const int outlet = reach.nodeCount - 1;
  for (int c = 0; c < reach.hours; ++c)
    EXPECT_NEAR(coarse.results.temperature[outlet][c], written[outlet][c], 1e-4) << "hour " << c;
  const double largest = largestOutletChange(fine, coarse);
  EXPECT_LT(largest, 0.02);
  RecordProperty("largestOutletChange", testing::numberText(largest));
}

// The fluxes are evaluated at the current temperature once per flux interval: halving the
// interval (60 -> 30 s) also changes the outlet by less than 0.02 K at every hour, so the
// fluxes are not held long enough to lag the temperature they depend on.
TEST_F(PhysicalRefinement, HalvingTheFluxIntervalMovesTheOutletByLessThanTwoHundredthsOfAKelvin) {
  testing::writePhysicalReach(work_.path(), refinementReach());
  const PhysicalSettings standard;
  PhysicalSettings halved = standard;
  halved.fluxInterval = 0.5 * standard.fluxInterval;
  const double largest = largestOutletChange(runScheme(halved), runScheme(standard));
  EXPECT_LT(largest, 0.02);
  RecordProperty("largestOutletChange", testing::numberText(largest));
}

}  // namespace
}  // namespace calvora
