// A hand-filled reach for the fine-grid schemes: uniform channel geometry and
// flows that a test then changes, flux operations with fluxes a test chooses (and a
// record of every heat-exchange call), and a recording reporter for the messages.
#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "fluxes/fine_grid_fluxes.h"
#include "fluxes/sky_view.h"
#include "inputs/model_inputs.h"
#include "model/run_settings.h"
#include "model/setup.h"
#include "schemes/heat_balance.h"
#include "schemes/solver.h"
#include "sun/solar_position.h"
#include "support/program_run.h"
#include "support/recording_reporter.h"
#include "support/scheme_model.h"

namespace calvora::testing {

inline constexpr const char* kSchemeConfig =
    "<Config>\n"
    "<Inputs folder=\"in\"/>\n"
    "<Outputs folder=\"out\"/>\n"
    "<Temporal_Domain start=\"20150701\" end=\"20150701\" unused=\"0\" hour=\"0\" shading=\"1\""
    " initial=\"15\" offset=\"0\" roughness=\"0\" extinction=\"1\"/>\n"
    "<Shading_inputs latitude=\"45\" longitude=\"-120\" a=\"0\" b=\"0\" zone=\"-8\" nodes=\"3\""
    " method=\"1\" c=\"0\" steps=\"2\" sensible=\"1\"/>\n"
    "<Unsteady_inputs spacing=\"1\" dt=\"1\"/>\n"
    "</Config>\n";

// How the fake flux operations fill their outputs.
enum class FakeFluxKind {
  zero,      // every flux zero
  constant,  // net longwave = constantFlux, everything else zero
  coupled,   // fluxes depending on the water temperature and the forcing
};

// One call of a heat-exchange operation: the step, what it read (the water
// temperatures, the net shortwave as the scheme held it) and the fluxes it left.
struct HeatExchangeCall {
  int32_t step = 0;
  Series water, netShortwave;
  FineGridFluxes after;
};

struct FakeFluxes {
  FakeFluxKind kind = FakeFluxKind::zero;
  double constantFlux = 0.0;
  // Per heat-exchange call: the step, and netShortwave[1] as the latent heat saw it.
  std::vector<int32_t> heatExchangeSteps;
  std::vector<double> latentSawNetShortwave;
  std::vector<HeatExchangeCall> calls;  // every heat-exchange call, fake or recorded
};

inline FakeFluxes& fakeFluxes() {
  static FakeFluxes fluxes;
  return fluxes;
}

inline void fakeShortwave(const SchemeInputs& in, int32_t step, ShortwaveSides& sides,
                          Reporter&) {
  const bool coupled = fakeFluxes().kind == FakeFluxKind::coupled;
  for (int32_t i = 0; i < in.grid.nodeCount; ++i) {
    sides.directSide1[i] = coupled ? in.forcing.directRadiation[step] * (1.0 + 0.01 * i) : 0.0;
    sides.directSide2[i] = coupled ? 0.5 * in.forcing.directRadiation[step] : 0.0;
    sides.diffuseSide1[i] = coupled ? in.forcing.diffuseRadiation[step] : 0.0;
    sides.diffuseSide2[i] = coupled ? 0.25 * in.forcing.diffuseRadiation[step] + i : 0.0;
  }
}

inline void fakeHeatExchange(const SchemeInputs& in, int32_t t, const Series& water,
                             FineGridFluxes& fluxes, Reporter&) {
  FakeFluxes& fake = fakeFluxes();
  fake.heatExchangeSteps.push_back(t);
  fake.latentSawNetShortwave.push_back(in.grid.nodeCount > 1 ? fluxes.netShortwave[1] : 0.0);
  const Series seen = fluxes.netShortwave;
  for (int32_t i = 0; i < in.grid.nodeCount; ++i) {
    double longwave = 0.0, latent = 0.0, sensible = 0.0, bed = 0.0;
    if (fake.kind == FakeFluxKind::constant) longwave = fake.constantFlux;
    if (fake.kind == FakeFluxKind::coupled) {
      const double air = in.forcing.airTemperature[t];
      longwave = -40.0 - 3.1 * (water[i] - air);
      latent = -0.13 * fluxes.netShortwave[i] + 0.21 * longwave - 1.7 * (water[i] - air);
      sensible = 2.3 * (air - water[i]);
      bed = 0.7 * (in.reach.bed.groundwaterTemperatureSteps[t] - water[i]);
    }
    fluxes.netLongwave[i] = longwave;
    fluxes.latentHeat[i] = latent;
    fluxes.sensibleHeat[i] = sensible;
    fluxes.bedHeat[i] = bed;
  }
  fake.calls.push_back(HeatExchangeCall{t, water, seen, fluxes});
}

inline const FluxOperations& fakeFluxOperations() {
  static const FluxOperations operations{fakeShortwave, fakeHeatExchange};
  return operations;
}

// The program's flux operations, every heat-exchange call recorded in fakeFluxes().calls.
inline void recordedHeatExchange(const SchemeInputs& in, int32_t t,
                                 const Series& water, FineGridFluxes& fluxes, Reporter& reporter) {
  const Series seen = fluxes.netShortwave;
  evaluateHeatExchange(in, t, water, fluxes, reporter);
  fakeFluxes().calls.push_back(HeatExchangeCall{t, water, seen, fluxes});
}

inline const FluxOperations& recordedStandardFluxOperations() {
  static const FluxOperations operations{evaluateShortwave, recordedHeatExchange};
  return operations;
}

inline bool sameBits(double a, double b) { return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b); }

inline void expectSameBits(const Matrix& actual, const Matrix& expected, const char* name) {
  ASSERT_EQ(actual.size(), expected.size()) << name;
  for (std::size_t i = 0; i < actual.size(); ++i) {
    ASSERT_EQ(actual[i].size(), expected[i].size()) << name;
    for (std::size_t t = 0; t < actual[i].size(); ++t) {
      ASSERT_TRUE(sameBits(actual[i][t], expected[i][t]))
          << name << "[" << i << "][" << t << "] " << actual[i][t] << " vs " << expected[i][t];
    }
  }
}

// Two runs made the same heat-exchange calls: the same steps, bit for bit the same
// inputs and the same fluxes left.
inline void expectSameCalls(const std::vector<HeatExchangeCall>& actual, const std::vector<HeatExchangeCall>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t k = 0; k < actual.size(); ++k) {
    const HeatExchangeCall& a = actual[k];
    const HeatExchangeCall& e = expected[k];
    ASSERT_EQ(a.step, e.step) << "call " << k;
    const std::string call = "call " + std::to_string(k) + " ";
    expectSameBits({a.water}, {e.water}, (call + "water").c_str());
    expectSameBits({a.netShortwave}, {e.netShortwave}, (call + "netShortwave").c_str());
    expectSameBits({a.after.netLongwave, a.after.latentHeat, a.after.sensibleHeat, a.after.bedHeat},
                   {e.after.netLongwave, e.after.latentHeat, e.after.sensibleHeat, e.after.bedHeat},
                   (call + "longwave, latent, sensible, bed").c_str());
  }
}

class SchemeTest : public ::testing::Test {
 protected:
  SchemeTest() { fakeFluxes() = FakeFluxes{}; }

  // Uniform reach: volume 1000 m3, width 10 m, area 5 m2, no flow, no forcing.
  void makeReach(int32_t nodes, int32_t steps) {
    model.grid.nodeCount = nodes;
    model.grid.timeStepCount = steps;
    model.reach.geometry.topWidth.assign(nodes, 10.0);
    model.reach.geometry.flowArea.assign(nodes, 5.0);
    model.reach.geometry.wettedPerimeter.assign(nodes, 12.0);
    model.grid.stepSeconds = 60.0;
    model.reach.flows.volume.assign(nodes, 1000.0);
    model.reach.flows.faceDischargePerStep.assign(nodes + 1, 0.0);
    model.reach.flows.groundwaterInflowPerStep.assign(nodes, 0.0);
    model.reach.bed.groundwaterTemperature.assign(nodes, 12.0);
    model.reach.bed.groundwaterTemperatureSteps.assign(steps, 11.0);
    model.forcing.upstreamTemperature.assign(steps, 15.0);
    for (Series* series : {&model.forcing.airTemperature, &model.forcing.relativeHumidity, &model.forcing.windSpeed,
                           &model.forcing.cloudCover, &model.forcing.directRadiation, &model.forcing.diffuseRadiation,
                           &model.forcing.hourOfDay}) {
      series->assign(steps, 0.0);
    }
  }

  // Random flows (either direction, both signs of lateral inflow), volumes and geometry
  // per node, and forcing per step, seeded.
  void randomizeReach(uint32_t seed, double volumeScale) {
    std::mt19937 random(seed);
    auto uniform = [&](double low, double high) { return std::uniform_real_distribution<double>(low, high)(random); };
    for (double& q : model.reach.flows.faceDischargePerStep) q = uniform(-20.0, 60.0);
    for (double& q : model.reach.flows.groundwaterInflowPerStep) q = uniform(-5.0, 5.0);
    for (double& v : model.reach.flows.volume) v = volumeScale * uniform(0.5, 2.0);
    for (double& w : model.reach.geometry.topWidth) w = uniform(2.0, 20.0);
    for (double& a : model.reach.geometry.flowArea) a = uniform(0.5, 10.0);
    for (double& t : model.reach.bed.groundwaterTemperature) t = uniform(8.0, 14.0);
    for (double& t : model.reach.bed.groundwaterTemperatureSteps) t = uniform(8.0, 14.0);
    for (double& t : model.forcing.upstreamTemperature) t = uniform(10.0, 25.0);
    for (double& t : model.forcing.airTemperature) t = uniform(5.0, 30.0);
    for (double& r : model.forcing.directRadiation) r = uniform(0.0, 800.0);
    for (double& r : model.forcing.diffuseRadiation) r = uniform(0.0, 200.0);
    for (double& h : model.forcing.hourOfDay) h = std::floor(uniform(0.0, 24.0));
  }

  SchemeModel model;
  RecordingReporter reporter;
};

// The example reach read from its files (shading from fixed percentages, 24 hourly
// steps, the first nodeCount nodes), set up and solved in this process by the given
// method with the program's flux operations, every heat-exchange call recorded in
// fakeFluxes().calls; the messages of the reading, the terrain grid and the set-up
// dropped, those of the method choice and the scheme recorded.
struct ExampleState {
  ExampleState(int methodology, int nodeCount)
      : configPath(writeConfig(methodology, nodeCount)),
        inputs(readModelInputs(ConfigFile(configPath.string()), readerMessages)),
        sun(inputs),
        settings((solarSteps(), readRunSettings(inputs.config))),
        terrain(inputs.dem, readerMessages),
        setup(runSetup(inputs, sun, settings, readerMessages)),
        flux(fluxOptions(inputs.config, settings)),
        banks(bankViews(setup.reach.shading, setup.grid.nodeCount)) {
    fakeFluxes() = FakeFluxes{};
    results = runMethodChoice(inputs, setup, terrain, settings, recordedStandardFluxOperations(), reporter).fineGrid;
  }

  // The inputs the scheme read, as the method choice forms them.
  SchemeInputs in() const {
    return {setup.grid, setup.reach, setup.forcing, setup.unsteadySpacing, nullptr, banks, terrain, flux};
  }

  std::filesystem::path writeConfig(int methodology, int nodeCount) {
    const std::filesystem::path path = folder.path() / "config.xml";
    writeWholeFile(path, std::string("<Run>\n  <Inputs folder=\"") + CALVORA_SOURCE_DIR +
                             "/examples/in\"/>\n  <Outputs folder=\"out\"/>\n"
                             "  <Temporal_Domain a=\"20260715\" b=\"20260715\" c=\"0\" d=\"0\" e=\"2\""
                             " f=\"14\" g=\"0.1\" h=\"0.035\" i=\"8\"/>\n"
                             "  <Shading_inputs a=\"47.2\" b=\"8.3\" c=\"0\" d=\"0\" e=\"1\" f=\"" +
                             std::to_string(nodeCount) + "\" g=\"" + std::to_string(methodology) +
                             "\" h=\"0\" i=\"24\" j=\"1\"/>\n  <Unsteady_inputs a=\"10\" b=\"5\"/>\n</Run>\n");
    return path;
  }
  void solarSteps() {
    for (int32_t row = 0; row < inputs.weather.rowCount; ++row) computeSolarPosition(sun, row);
  }

  TempFolder folder;
  std::filesystem::path configPath;
  SilentReporter readerMessages;
  ModelInputs inputs;
  SolarPosition sun;
  RunSettings settings;
  TerrainGrid terrain;
  ModelSetup setup;
  FluxOptions flux;
  BankViews banks;
  RecordingReporter reporter;
  std::optional<FineGridResults> results;
};

}  // namespace calvora::testing
