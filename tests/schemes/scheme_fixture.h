// A hand-filled model state for the fine-grid schemes: uniform channel geometry and
// flows that a test then changes, flux operations with fluxes a test chooses, and
// capture of the console and of "log.txt" (the test runs in a temporary folder).
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/console_log_reporter.h"
#include "inputs/model_inputs.h"
#include "model/model_state.h"
#include "model/model_state_bridge.h"
#include "model/run_settings.h"
#include "model/setup_workspace.h"
#include "model/setup.h"
#include "schemes/heat_balance.h"
#include "schemes/solver.h"
#include "support/program_run.h"
#include "support/recording_reporter.h"
#include "sun/solar_position.h"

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

struct FakeFluxes {
  FakeFluxKind kind = FakeFluxKind::zero;
  double constantFlux = 0.0;
  // Per heat-exchange call: the step, and netShortwave[1] as the latent heat saw it.
  std::vector<int32_t> heatExchangeSteps;
  std::vector<double> latentSawNetShortwave;
  int reflectivityCalls = 0;
};

inline FakeFluxes& fakeFluxes() {
  static FakeFluxes fluxes;
  return fluxes;
}

inline void fakeReflectivity(ModelState&) { ++fakeFluxes().reflectivityCalls; }

inline void fakeShortwave(ModelState& state, const SetupWorkspace& setup, int32_t step) {
  const bool coupled = fakeFluxes().kind == FakeFluxKind::coupled;
  for (int32_t i = 0; i < state.nodeCount; ++i) {
    state.directShortwaveSide1[i] = coupled ? setup.directRadiationSeries[step] * (1.0 + 0.01 * i) : 0.0;
    state.directShortwaveSide2[i] = coupled ? 0.5 * setup.directRadiationSeries[step] : 0.0;
    state.diffuseShortwaveSide1[i] = coupled ? setup.diffuseRadiationSeries[step] : 0.0;
    state.diffuseShortwaveSide2[i] = coupled ? 0.25 * setup.diffuseRadiationSeries[step] + i : 0.0;
  }
}

inline void fakeHeatExchange(ModelState& state, const SetupWorkspace& setup, int32_t t, const Series& water) {
  FakeFluxes& fake = fakeFluxes();
  fake.heatExchangeSteps.push_back(t);
  fake.latentSawNetShortwave.push_back(state.nodeCount > 1 ? state.netShortwave[1] : 0.0);
  for (int32_t i = 0; i < state.nodeCount; ++i) {
    double longwave = 0.0, latent = 0.0, sensible = 0.0, bed = 0.0;
    if (fake.kind == FakeFluxKind::constant) longwave = fake.constantFlux;
    if (fake.kind == FakeFluxKind::coupled) {
      const double air = setup.airTemperatureSeries[t];
      longwave = -40.0 - 3.1 * (water[i] - air);
      latent = -0.13 * state.netShortwave[i] + 0.21 * longwave - 1.7 * (water[i] - air);
      sensible = 2.3 * (air - water[i]);
      bed = 0.7 * (setup.groundwaterTemperatureSteps[t] - water[i]);
    }
    state.netLongwave[i] = longwave;
    state.atmosphericLongwave[i] = longwave + 1.0;
    state.latentHeatFlux[i] = latent;
    state.sensibleHeatFlux[i] = sensible;
    state.bedHeatFlux[i] = bed;
  }
}

inline const FluxOperations& fakeFluxOperations() {
  static const FluxOperations operations{fakeReflectivity, fakeShortwave, fakeHeatExchange};
  return operations;
}

inline bool sameBits(double a, double b) { return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b); }

class SchemeTest : public ::testing::Test {
 protected:
  SchemeTest()
      : inputs{ConfigFile::fromText(kSchemeConfig), {}, {}, {}, {}, {}, {}, {}, {}, {}, {}}, sun(inputs), state(inputs, sun) {
    previousFolder = std::filesystem::current_path();
    std::filesystem::current_path(folder.path());
    previousConsole = std::cout.rdbuf(console.rdbuf());
    fakeFluxes() = FakeFluxes{};
  }
  ~SchemeTest() override {
    std::cout.rdbuf(previousConsole);
    std::filesystem::current_path(previousFolder);
  }

  // Uniform reach: volume 1000 m3, width 10 m, area 5 m2, no flow, no forcing.
  void makeReach(int32_t nodes, int32_t steps) {
    state.nodeCount = nodes;
    state.timeStepCount = steps;
    state.topWidth.assign(nodes, 10.0);
    state.flowArea.assign(nodes, 5.0);
    state.wettedPerimeter.assign(nodes, 12.0);
    setup.stepSeconds = 60.0;
    setup.nodeVolume.assign(nodes, 1000.0);
    setup.faceDischargePerStep.assign(nodes + 1, 0.0);
    setup.groundwaterInflowPerStep.assign(nodes, 0.0);
    setup.groundwaterTemperature.assign(nodes, 12.0);
    setup.groundwaterTemperatureSteps.assign(steps, 11.0);
    setup.upstreamTemperatureSeries.assign(steps, 15.0);
    for (Series* series : {&setup.airTemperatureSeries, &setup.relativeHumiditySeries, &setup.windSpeedSeries,
                           &setup.cloudCoverSeries, &setup.directRadiationSeries, &setup.diffuseRadiationSeries,
                           &setup.hourOfDaySeries}) {
      series->assign(steps, 0.0);
    }
    sizeFineGridResults(state);
  }

  // Random flows (either direction, both signs of lateral inflow), volumes and geometry
  // per node, and forcing per step, seeded.
  void randomizeReach(uint32_t seed, double volumeScale) {
    std::mt19937 random(seed);
    auto uniform = [&](double low, double high) { return std::uniform_real_distribution<double>(low, high)(random); };
    for (double& q : setup.faceDischargePerStep) q = uniform(-20.0, 60.0);
    for (double& q : setup.groundwaterInflowPerStep) q = uniform(-5.0, 5.0);
    for (double& v : setup.nodeVolume) v = volumeScale * uniform(0.5, 2.0);
    for (double& w : state.topWidth) w = uniform(2.0, 20.0);
    for (double& a : state.flowArea) a = uniform(0.5, 10.0);
    for (double& t : setup.groundwaterTemperature) t = uniform(8.0, 14.0);
    for (double& t : setup.groundwaterTemperatureSteps) t = uniform(8.0, 14.0);
    for (double& t : setup.upstreamTemperatureSeries) t = uniform(10.0, 25.0);
    for (double& t : setup.airTemperatureSeries) t = uniform(5.0, 30.0);
    for (double& r : setup.directRadiationSeries) r = uniform(0.0, 800.0);
    for (double& r : setup.diffuseRadiationSeries) r = uniform(0.0, 200.0);
    for (double& h : setup.hourOfDaySeries) h = std::floor(uniform(0.0, 24.0));
  }

  std::string consoleText() const { return console.str(); }
  std::string logText() const { return readWholeFile(folder.path() / "log.txt"); }

  TempFolder folder;
  ModelInputs inputs;
  SolarPosition sun;
  ModelState state;
  SetupWorkspace setup;

 private:
  std::filesystem::path previousFolder;
  std::ostringstream console;
  std::streambuf* previousConsole = nullptr;
};

// The example reach read from its files (shading from fixed percentages, 24 hourly
// steps, the first nodeCount nodes), set up and solved in this process by the
// given method, in a temporary folder with the console captured.
struct ExampleState {
  ExampleState(int methodology, int nodeCount)
      : configPath(writeConfig(methodology, nodeCount)),
        inputs(loadModelInputs(configPath.string(), readerMessages)),
        sun(inputs),
        state((solarSteps(), inputs), sun) {
    ConsoleLogReporter setupMessages;  // the set-up's lines reach the captured console and the log
    const RunSettings settings = readRunSettings(inputs.config);
    moveIntoModelState(runSetup(inputs, sun, settings, setupMessages), settings, state, setup);
    SilentReporter reporter;  // methods 1 and 3 give their messages to the captured console
    runMethodChoice(state, setup, standardFluxOperations(), reporter);
  }
  ~ExampleState() {
    std::cout.rdbuf(previousConsole);
    std::filesystem::current_path(previousFolder);
  }

  std::filesystem::path writeConfig(int methodology, int nodeCount) {
    previousFolder = std::filesystem::current_path();
    std::filesystem::current_path(folder.path());
    previousConsole = std::cout.rdbuf(console.rdbuf());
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
  std::filesystem::path previousFolder;
  std::ostringstream console;
  std::streambuf* previousConsole = nullptr;
  std::filesystem::path configPath;
  SilentReporter readerMessages;
  ModelInputs inputs;
  SolarPosition sun;
  ModelState state;
  SetupWorkspace setup;
};

}  // namespace calvora::testing
