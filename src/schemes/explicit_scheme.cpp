#include "schemes/explicit_scheme.h"

#include <algorithm>
#include <charconv>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "base/input_error.h"
#include "base/number_format.h"
#include "base/run_log.h"
#include "fluxes/bed_conduction.h"
#include "fluxes/longwave.h"
#include "fluxes/shortwave.h"
#include "fluxes/turbulent_heat.h"
#include "hydraulics/steady_depth.h"
#include "hydraulics/temperature_transport.h"
#include "hydraulics/unsteady_routing.h"
#include "hydraulics/unsteady_sampling.h"
#include "model/water_properties.h"

namespace calvora {

namespace {

// The heat fluxes of every unsteady node in the step last swept, and the depth after it.
struct NodeRecords {
  explicit NodeRecords(std::size_t nodes)
      : total(nodes), bed(nodes), latent(nodes), sensible(nodes), atmospheric(nodes), landCover(nodes),
        back(nodes), netLongwave(nodes), direct(nodes), diffuse(nodes), netShortwave(nodes), depth(nodes),
        heatSourceRate(nodes) {}
  Series total, bed, latent, sensible, atmospheric, landCover, back, netLongwave;
  Series direct, diffuse, netShortwave, depth;
  Series heatSourceRate;  // degrees per second
};

// A sampled record paired with its per-minute and per-hour matrices.
struct SampledResult {
  const Series* record;
  Matrix* minutely;
  Matrix* hourly;
};

// The per-minute samples of the last few minutes, one Series over the fine nodes per
// result and minute, copied into the matrices a block of columns at a time: a matrix
// row is then written once per block instead of once per minute.
template <std::size_t Results>
class MinuteBlock {
 public:
  static constexpr int32_t kMinutes = 8;

  MinuteBlock(const SampledResult (&results)[Results], std::size_t nodes)
      : results_(results), samples_(Results * kMinutes, Series(nodes)) {}

  // Where the samples of result r for the next minute go.
  Series& next(std::size_t r) { return samples_[r * kMinutes + held_]; }

  // After the samples of every result for one more minute; a full block is copied.
  void minuteTaken() {
    if (++held_ == kMinutes) flush();
  }

  // Copies the minutes held into their columns of the matrices.
  void flush() {
    for (std::size_t r = 0; r < Results; ++r) {
      Matrix& matrix = *results_[r].minutely;
      const Series* minutes = &samples_[r * kMinutes];
      for (std::size_t node = 0; node < matrix.size(); ++node) {
        double* row = matrix[node].data() + firstColumn_;
        for (int32_t k = 0; k < held_; ++k) row[k] = minutes[k][node];
      }
    }
    firstColumn_ += held_;
    held_ = 0;
  }

 private:
  const SampledResult (&results_)[Results];
  std::vector<Series> samples_;  // [result * kMinutes + minute of the block][fine node]
  int32_t firstColumn_ = 0;
  int32_t held_ = 0;
};

void resizeZero(Matrix& matrix, std::size_t rows, std::size_t columns) {
  matrix.assign(rows, Series(columns, 0.0));
}

void sizeUnsteadyState(ModelState& state) {
  const std::size_t nodes = static_cast<std::size_t>(state.unsteadyNodeCount);
  resizeZero(state.routedDischarge, 2, nodes + 1);
  resizeZero(state.routedTemperature, 2, nodes + 1);
  resizeZero(state.routedDepth, nodes, 2);
  resizeZero(state.routedArea, nodes, 2);
  resizeZero(state.routedVelocity, nodes, 2);
  state.routedTopWidth.assign(nodes, 0.0);
  state.routedHydraulicDepth.assign(nodes, 0.0);
  state.hyporheicDischarge.assign(nodes, 0.0);
  state.routedHydraulicRadius.assign(nodes, 0.0);
  state.routedPerimeter.assign(nodes, 0.0);
  state.dryFlags.assign(nodes, 0);
}

// Sky view and shade of every unsteady node, from the fine node of the stride mapping.
void copyShadingInputs(ModelState& state, const SetupWorkspace& setup) {
  const std::size_t nodes = static_cast<std::size_t>(state.unsteadyNodeCount);
  state.unsteadySkyFactor1.assign(nodes, 0.0);
  state.unsteadySkyFactor2.assign(nodes, 0.0);
  state.unsteadyShadeFraction.assign(nodes, 0.0);
  for (std::size_t node = 0; node < nodes; ++node) {
    const int32_t fineNode = setup.strideNodes[node];
    if (state.shadingMethod == ShadingMethod::heightsAndSkyView) {
      state.unsteadySkyFactor1[node] = state.skyViewFactor1[fineNode];
      state.unsteadySkyFactor2[node] = state.skyViewFactor2[fineNode];
    } else {
      state.unsteadySkyFactor1[node] = state.fixedSkyViewFactor[fineNode];
      state.unsteadySkyFactor2[node] = state.fixedSkyViewFactor[fineNode];
      state.unsteadyShadeFraction[node] = state.fixedShadeFraction[fineNode];
    }
  }
}

void prepare(ModelState& state, const SetupWorkspace& setup) {
  std::cout << "Loading Variables & Initial Condition..." << '\n';
  appendLogLine("Loading Variables & Initial Condition...");
  sizeUnsteadyState(state);
  copyShadingInputs(state, setup);
  state.hydraulicStep = 0;
  state.sweepRow = 0;
  state.firstRowFlag = 1;
  state.lateralDischarge = state.lateralInflowDischarge;
  state.lateralTemperature = setup.lateralInflowTemperature;
  runSteadySweep(state);
}

// Routes node u and evaluates its heat fluxes into the records.
void sweepNode(ModelState& state, const SetupWorkspace& setup, NodeRecords& records, bool firstBankSide,
               int32_t u, int32_t step) {
  routeUnsteadyFlow(state, u, step);
  computeDirectShortwaveAtNode1(state, setup.directRadiationUnsteady, step, u);
  computeDirectShortwaveAtNode2(state, setup.directRadiationUnsteady, step, u);
  computeDiffuseShortwaveAtNode1(state, setup.diffuseRadiationUnsteady, step, u);
  computeDiffuseShortwaveAtNode2(state, setup.diffuseRadiationUnsteady, step, u);
  if (firstBankSide) {
    state.unsteadyDirect = state.unsteadyDirectSide1;
    state.unsteadyDiffuse = state.unsteadyDiffuseSide1;
  } else {
    state.unsteadyDirect = state.unsteadyDirectSide2;
    state.unsteadyDiffuse = state.unsteadyDiffuseSide2;
  }
  state.unsteadyNetShortwave = state.unsteadyDiffuse + state.unsteadyDirect;
  computeLongwaveAtNode(state, setup.airTemperatureUnsteady, setup.relativeHumidityUnsteady,
                        setup.cloudCoverUnsteady, step, u);
  computeLatentHeatAtNode(state, setup.airTemperatureUnsteady, setup.relativeHumidityUnsteady,
                          setup.windSpeedUnsteady, step, u);
  computeSensibleHeatAtNode(state, setup.airTemperatureUnsteady, setup.windSpeedUnsteady,
                            setup.relativeHumidityUnsteady, step, u);
  computeBedHeatAtNode(state, setup.sedimentClassValue, setup.sedimentTemperatureUnsteady,
                       state.routedHydraulicDepth, step, u);

  records.total[u] = (((state.unsteadyNetLongwave + state.unsteadyNetShortwave) + state.unsteadyLatentHeat) +
                      state.unsteadySensibleHeat) +
                     state.unsteadyBedHeat;
  records.bed[u] = state.unsteadyBedHeat;
  records.latent[u] = state.unsteadyLatentHeat;
  records.sensible[u] = state.unsteadySensibleHeat;
  records.atmospheric[u] = state.unsteadyAtmosphericLongwave;
  records.landCover[u] = state.unsteadyLandCoverLongwave;
  records.back[u] = state.unsteadyBackLongwave;
  records.netLongwave[u] =
      (state.unsteadyAtmosphericLongwave + state.unsteadyLandCoverLongwave) + state.unsteadyBackLongwave;
  records.direct[u] = state.unsteadyDirect;
  records.diffuse[u] = state.unsteadyDiffuse;
  records.netShortwave[u] = state.unsteadyNetShortwave;
  records.heatSourceRate[u] = records.total[u] / ((state.routedHydraulicDepth[u] * kWaterDensity) * kWaterSpecificHeat);
}

void reportProgress(int32_t step, int32_t stepCount) {
  char line[64];
  char* end = std::to_chars(line, line + 12, step).ptr;
  constexpr std::string_view kMiddle = " time step out of ";
  end = std::copy(kMiddle.begin(), kMiddle.end(), end);
  end = std::to_chars(end, end + 12, stepCount).ptr;
  constexpr std::string_view kTail = " completed.";
  end = std::copy(kTail.begin(), kTail.end(), end);
  const std::string_view text(line, static_cast<std::size_t>(end - line));
  std::cout << text << '\n';
  appendLogLine(text);
}

}  // namespace

void runExplicitScheme(ModelState& state, SetupWorkspace& setup, const SchemeSettings& settings) {
  if (settings.stepsPerMinute < 1) {
    throw InputError("The unsteady time step of " + numberText(state.unsteadyTimeStep) +
                     " seconds leaves no whole step per minute for the explicit finite difference method.");
  }
  prepare(state, setup);

  const int32_t nodes = state.unsteadyNodeCount;
  NodeRecords records(static_cast<std::size_t>(nodes));
  // Of the thirteen sampled records only the total flux and the temperature reach the
  // result files; sampling the other eleven into matrices nobody reads would cost most of
  // the scheme's memory and a third of its time, and change no output.
  const SampledResult results[] = {
      {&records.total, &state.minutelyTotalFlux, &state.hourlyTotalFlux},
      {&state.routedTemperatureOut, &state.minutelyTemperature, &state.hourlyTemperature},
  };
  ReachSampler sampler(setup.unsteadyNodeDistances, state.nodeCount);
  MinuteBlock minutes(results, static_cast<std::size_t>(state.nodeCount));
  SamplingClock clock(settings.stepsPerMinute, state.unsteadyTimeStep, settings.startHour);
  state.routedTemperatureOut.resize(static_cast<std::size_t>(nodes));

  for (int32_t step = 0; step < state.unsteadyStepCount; ++step) {
    checkUnsteadyTimeStep(state);
    state.sweepRow = 0;
    state.firstRowFlag = 1;
    double remaining = state.nodeCount;
    const bool firstBankSide = clock.usesFirstBankSide();
    while (remaining >= 0.0 && state.sweepRow < nodes) {
      sweepNode(state, setup, records, firstBankSide, state.sweepRow, step);
      state.firstRowFlag = 0;
      state.sweepRow = state.sweepRow + 1;
      remaining = remaining - state.distanceStep;
    }
    advanceTemperaturePredictor(state, records.heatSourceRate, step);
    advanceTemperatureCorrector(state, records.heatSourceRate, step);

    for (int32_t u = 0; u < nodes; ++u) {
      state.routedDischarge[0][u] = state.routedDischarge[1][u];
      state.routedArea[u][0] = state.routedArea[u][1];
      state.routedDepth[u][0] = state.routedDepth[u][1];
      records.depth[u] = state.routedDepth[u][1];
    }
    if (clock.samplesMinute() && clock.minuteColumn < state.minuteCount) {
      for (std::size_t r = 0; r < std::size(results); ++r) sampler.sample(*results[r].record, minutes.next(r));
      minutes.minuteTaken();
      clock.minuteColumn = clock.minuteColumn + 1;
    }
    if (clock.samplesHour() && clock.hourColumn < state.timeStepCount) {
      for (const SampledResult& result : results) {
        Matrix& hourly = *result.hourly;
        for (int32_t u = 0; u < nodes; ++u) hourly[u][clock.hourColumn] = (*result.record)[u];
      }
      clock.hourColumn = clock.hourColumn + 1;
    }
    reportProgress(step, state.unsteadyStepCount);
    clock.advance();
  }
  minutes.flush();
}

}  // namespace calvora
