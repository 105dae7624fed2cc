// The physical parameters: each changes the run as its definition says (checked on a
// small generated reach against Manning by bisection, the heat budget and the files the
// changed value would have been written in), the names and ranges are refused with the
// place and the range, and the parameter file reads back what was written, bit for bit.
#include "physical/physical_parameters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "base/input_error.h"
#include "inputs/model_inputs.h"
#include "physical/physical_parameter_file.h"
#include "physical/physical_results.h"
#include "physical/physical_scheme.h"
#include "physical/physical_validation.h"
#include "physical/reference_solutions.h"
#include "support/physical_reach_fixture.h"
#include "support/recording_reporter.h"
#include "support/working_folder.h"

namespace calvora {
namespace {

using testing::SilentReporter;

std::string refusalOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const InputError& error) {
    return error.what();
  }
  return "(accepted)";
}

TEST(PhysicalParameters, UnknownNamesAndValuesOutsideTheRangeAreRefusedWithThePlaceAndTheRange) {
  struct Case {
    std::string name;
    double value;
    std::string expected;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const std::vector<Case> cases = {
      {"roughness", 1.3, "--set: there is no parameter \"roughness\"; the parameters are roughness_factor, "},
      {"roughness_factor", 0.0, "--set: roughness_factor is 0, outside its range 0.1 to 10."},
      {"canopy_density", 1.2, "--set: canopy_density is 1.2, outside its range 0 to 1."},
      {"wind_function_b", 0.0, "--set: wind_function_b is 0, outside its range 0.01 to 5."},
      {"upstream_temperature_offset", -11.0, "--set: upstream_temperature_offset is -11 K, outside its range -10 to 10 K."},
      {"bed_conductivity_factor", nan, "--set: bed_conductivity_factor is nan, outside its range 0 to 10."},
  };
  for (const Case& c : cases) {
    PhysicalParameters p;
    EXPECT_TRUE(refusalOf([&] { setPhysicalParameter(p, c.name, c.value, "--set"); }).starts_with(c.expected))
        << c.name;
    EXPECT_EQ(p, PhysicalParameters{}) << c.name;
  }
  // Every end of every range is accepted.
  for (const PhysicalParameterDefinition& d : physicalParameterDefinitions()) {
    PhysicalParameters p;
    EXPECT_EQ(refusalOf([&] { setPhysicalParameter(p, d.name, d.lower, "x"); }), "(accepted)") << d.name;
    EXPECT_EQ(refusalOf([&] { setPhysicalParameter(p, d.name, d.upper, "x"); }), "(accepted)") << d.name;
  }
}

TEST(PhysicalParameters, FileAndAssignmentTextRefusalsNameTheLine) {
  struct Case {
    std::string text;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"roughness_factor,1.3\n", "p.csv line 1: the header must be name,value"},
      {"# best\nname,value\nroughness_factor,1.3,4\n", "p.csv line 3: \"roughness_factor,1.3,4\" is not two fields"},
      {"name,value\nroughness_factor,abc\n", "p.csv line 2, column 2: \"abc\" is not a number."},
      {"name,value\nroughness_factor,1.3\n\nroughness_factor,1.4\n", "p.csv line 4: roughness_factor is given a second"},
      {"name,value\nroughnes_factor,1.3\n", "p.csv line 2: there is no parameter \"roughnes_factor\""},
      {"# nothing\n", "p.csv: no header name,value"},
  };
  for (const Case& c : cases) {
    PhysicalParameters p;
    EXPECT_TRUE(refusalOf([&] { parseParameterFile(c.text, "p.csv", p); }).starts_with(c.expected)) << c.text;
  }
  PhysicalParameters p;
  EXPECT_EQ(refusalOf([&] { parseParameterAssignment("roughness_factor", "--set", p); }),
            "--set: \"roughness_factor\" is not NAME=VALUE.");
  EXPECT_EQ(refusalOf([&] { parseParameterAssignment("roughness_factor=", "--set", p); }),
            "--set: the value of roughness_factor, \"\", is not a number.");
}

TEST(PhysicalParameters, TheWrittenFileReadsBackEveryValueBitForBit) {
  const std::vector<std::pair<std::string, double>> values = {{"roughness_factor", 1.0 / 3.0},
                                                              {"canopy_density", 0.6000000000000001},
                                                              {"wind_function_a", 0.4},
                                                              {"upstream_temperature_offset", -1e-300}};
  PhysicalParameters p;
  parseParameterFile(parameterFileText(values, {"best of 12 evaluations"}), "best.csv", p);
  EXPECT_EQ(p.roughnessFactor, 1.0 / 3.0);
  EXPECT_EQ(p.canopyDensity, 0.6000000000000001);
  EXPECT_EQ(p.windFunction.a, 0.4);
  EXPECT_EQ(p.windFunction.b, kWindFunctionB);
  EXPECT_EQ(p.upstreamTemperatureOffset, -1e-300);
  EXPECT_EQ(changedParametersText(p),
            "roughness_factor=0.333333, canopy_density=0.6, wind_function_a=0.4, upstream_temperature_offset=-1e-300");
}

// A 300 m uniform channel fed by groundwater, three hours of steady forcing with wind.
class ParameterRunTest : public testing::WorkingFolderTest {
 protected:
  testing::PhysicalReach reach() const {
    testing::PhysicalReach r;
    r.nodeCount = 300;
    r.hours = 3;
    r.groundwaterAccretion = 0.2;
    r.channel.referenceDischarge = 1.5;
    r.forcing[0].windSpeed = 3.0;
    r.forcing[0].airTemperature = 24.0;
    r.forcing[0].upstreamTemperature = 16.0;
    return r;
  }

  // The results of every node and hour, and the heat budget.
  struct Run : PhysicalResults {
    HeatBudget budget;
  };

  Run run(const testing::PhysicalReach& r, const PhysicalParameters& parameters) {
    testing::writePhysicalReach(work_.path(), r);  // its folders are relative to the working folder
    SilentReporter silent;
    const ModelInputs inputs = readModelInputs(ConfigFile((work_.path() / "config.xml").string()), silent);
    SolarPosition sun(inputs);
    for (int32_t row = 0; row < inputs.weather.rowCount; ++row) computeSolarPosition(sun, row);
    const CheckedPhysicalRun checked = validatePhysicalRun(inputs, silent);
    const calvora::PhysicalReach& reach = checked.reach;
    PhysicalMatrixStore store(everyNodeAndHour(static_cast<std::size_t>(reach.nodeCount)),
                              static_cast<std::size_t>(inputs.config.timeStepCount()));
    Run result;
    result.budget = runPhysicalScheme(reach, checked.sources, inputs, sun, PhysicalSettings{}, store, silent, parameters).budget;
    static_cast<PhysicalResults&>(result) = std::move(store.results());
    return result;
  }
};

TEST_F(ParameterRunTest, EachParameterChangesTheRunAsItsDefinitionSays) {
  const testing::PhysicalReach r = reach();
  const Run base = run(r, {});
  const std::size_t nodes = 300, last = 2;

  // Roughness factor 2: at every node the Manning depth of 2n carrying the node's discharge.
  PhysicalParameters rough;
  rough.roughnessFactor = 2.0;
  const Run doubled = run(r, rough);
  const testing::ChannelRow& c = r.channel;
  const double n = testing::fittedRoughness(c.bottomWidth, c.sideSlope, c.bedSlope, c.referenceDepth, c.referenceDischarge);
  for (std::size_t i = 0; i < nodes; i += 37) {
    const double discharge = 1.0 + 0.2 * static_cast<double>(i) / 300.0;  // inflow 1 plus the accretion so far
    EXPECT_NEAR(doubled.depth[i][last], testing::normalFlow(c.bottomWidth, c.sideSlope, c.bedSlope, 2.0 * n, discharge).depth,
                1e-9)
        << i;
    EXPECT_GT(doubled.depth[i][last], base.depth[i][last] * 1.4) << i;
  }

  // Upstream offset +1 K: the run of the files whose upstream temperature is 1 K higher, bit for bit.
  PhysicalParameters warmer;
  warmer.upstreamTemperatureOffset = 1.0;
  testing::PhysicalReach warmerFiles = r;
  warmerFiles.forcing[0].upstreamTemperature += 1.0;
  const Run offset = run(r, warmer), written = run(warmerFiles, {});
  EXPECT_EQ(offset.temperature, written.temperature);
  EXPECT_GT(offset.temperature[0][last], base.temperature[0][last] + 0.99);

  // Groundwater offset +1 K: the groundwater brings rho c x Q_gw x 1 K more heat each second,
  // Q_gw the accretion up to the last node (299 m of the 300 m over which it grows by 0.2 m3/s).
  PhysicalParameters aquifer;
  aquifer.groundwaterTemperatureOffset = 1.0;
  const Run warmGround = run(r, aquifer);
  const double seconds = 2 * 3600.0;
  EXPECT_NEAR(warmGround.budget.groundwater - base.budget.groundwater, 4.182 * (0.2 * 299.0 / 300.0) * 1.0 * seconds, 1e-6);

  // Bed conductivity factor: the conduction at the initial state scales with it; 0 stops it.
  PhysicalParameters bedTwice, noBed;
  bedTwice.bedConductivityFactor = 2.0;
  noBed.bedConductivityFactor = 0.0;
  const Run bed2 = run(r, bedTwice), bed0 = run(r, noBed);
  EXPECT_EQ(bed0.budget.bed, 0.0);
  for (std::size_t i = 0; i < nodes; i += 37) {
    EXPECT_NE(base.bedConduction[i][0], 0.0);
    EXPECT_NEAR(bed2.bedConduction[i][0], 2.0 * base.bedConduction[i][0], 1e-12 * std::fabs(base.bedConduction[i][0]));
  }

  // Wind function: the latent heat at the initial state goes with 1 / r_a = (a u + b) / 245.
  PhysicalParameters wind;
  wind.windFunction = {0.4, 0.8};
  const Run windy = run(r, wind);
  const double ratio = (0.4 * 3.0 + 0.8) / (0.54 * 3.0 + 0.5);
  for (std::size_t i = 0; i < nodes; i += 37) {
    EXPECT_NEAR(windy.latent[i][0], ratio * base.latent[i][0], 1e-12 * std::fabs(base.latent[i][0])) << i;
  }

  // No parameter given is the run of the files, bit for bit.
  PhysicalParameters untouched;
  untouched.windFunction = {kWindFunctionA, kWindFunctionB};
  EXPECT_EQ(run(r, untouched).temperature, base.temperature);
}

}  // namespace
}  // namespace calvora
