#include "schemes/explicit_scheme.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "base/input_error.h"
#include "base/number_format.h"
#include "fluxes/bed_conduction.h"
#include "fluxes/longwave.h"
#include "fluxes/node_fluxes.h"
#include "fluxes/shortwave.h"
#include "fluxes/turbulent_heat.h"
#include "hydraulics/steady_depth.h"
#include "hydraulics/temperature_transport.h"
#include "hydraulics/unsteady_flow.h"
#include "hydraulics/unsteady_routing.h"
#include "hydraulics/unsteady_sampling.h"
#include "model/water_properties.h"
#include "schemes/progress_line.h"

namespace calvora {

namespace {

// What the step last swept leaves of every unsteady node: its total heat flux (W/m2),
// sampled into the result files, and the heat source of its temperature step.
struct NodeRecords {
  explicit NodeRecords(std::size_t nodes) : total(nodes), heatSourceRate(nodes) {}
  Series total;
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

// The sky view and shade of every unsteady node, from the fine node of the stride
// mapping: what the per-node fluxes read beside the set-up.
struct UnsteadyShading {
  Series skyFactor1, skyFactor2, shadeFraction;
};

UnsteadyShading unsteadyShading(const SchemeInputs& in) {
  const std::size_t nodes = static_cast<std::size_t>(in.spacing.nodeCount);
  UnsteadyShading shading{Series(nodes, 0.0), Series(nodes, 0.0), Series(nodes, 0.0)};
  for (std::size_t node = 0; node < nodes; ++node) {
    const int32_t fineNode = in.spacing.strideNodes[node];
    if (in.flux.shadingMethod == ShadingMethod::heightsAndSkyView) {
      shading.skyFactor1[node] = in.banks.first.skyViewFactor[fineNode];
      shading.skyFactor2[node] = in.banks.second.skyViewFactor[fineNode];
    } else {
      shading.skyFactor1[node] = in.reach.shading.fixedSkyViewFactor[fineNode];
      shading.skyFactor2[node] = in.reach.shading.fixedSkyViewFactor[fineNode];
      shading.shadeFraction[node] = in.reach.shading.fixedShadeFraction[fineNode];
    }
  }
  return shading;
}

// The result matrices, every value 0: a column per minute at every fine node, a column
// per fine step (hour) at every unsteady node.
ExplicitResults zeroResults(const SchemeInputs& in) {
  const std::size_t nodes = static_cast<std::size_t>(in.grid.nodeCount);
  const std::size_t steps = static_cast<std::size_t>(in.grid.timeStepCount);
  const std::size_t unsteadyNodes = static_cast<std::size_t>(in.spacing.nodeCount);
  ExplicitResults results;
  results.minutelyTotalFlux.assign(nodes, Series(steps * 60, 0.0));
  results.minutelyTemperature.assign(nodes, Series(steps * 60, 0.0));
  results.hourlyTotalFlux.assign(unsteadyNodes, Series(steps, 0.0));
  results.hourlyTemperature.assign(unsteadyNodes, Series(steps, 0.0));
  return results;
}

// The heat fluxes of one unsteady node at one step, W/m2, and its evaporation.
struct UnsteadyNodeFluxes {
  double directSide1 = 0.0, directSide2 = 0.0, diffuseSide1 = 0.0, diffuseSide2 = 0.0;
  double direct = 0.0, diffuse = 0.0, netShortwave = 0.0;  // of the bank side of the hour
  LongwaveParts longwave;
  Evaporation latent;
  double sensible = 0.0;
  double bed = 0.0;
};

// The fluxes of node u, routed for step: each part reads the water temperature of level
// 0 and the section the routing left, the latent heat the net radiation before it.
UnsteadyNodeFluxes nodeFluxes(const UnsteadyFlow& flow, const SchemeInputs& in,
                              const UnsteadyShading& shading, bool firstBankSide, int32_t u, int32_t step,
                              Reporter& reporter) {
  const double water = flow.routedTemperature[0][u];
  const double shade = shading.shadeFraction[u];
  const double width = flow.routedTopWidth[u];
  UnsteadyNodeFluxes f;
  f.directSide1 = directShortwaveAtNode(in, BankSide::first, in.unsteady->forcing.directRadiation, shade, width, step, u, reporter);
  f.directSide2 = directShortwaveAtNode(in, BankSide::second, in.unsteady->forcing.directRadiation, shade, width, step, u, reporter);
  f.diffuseSide1 = diffuseShortwaveAtNode(in, in.unsteady->forcing.diffuseRadiation, shading.skyFactor1[u], shade, step, reporter);
  f.diffuseSide2 = diffuseShortwaveAtNode(in, in.unsteady->forcing.diffuseRadiation, shading.skyFactor2[u], shade, step, reporter);
  f.direct = firstBankSide ? f.directSide1 : f.directSide2;
  f.diffuse = firstBankSide ? f.diffuseSide1 : f.diffuseSide2;
  f.netShortwave = f.diffuse + f.direct;
  f.longwave = longwaveAtNode(in, in.unsteady->forcing.airTemperature, in.unsteady->forcing.relativeHumidity,
                              in.unsteady->forcing.cloudCover, step, water, shading.skyFactor1[u], reporter);
  f.latent = latentHeatAtNode(in, in.unsteady->forcing.airTemperature, in.unsteady->forcing.relativeHumidity,
                              in.unsteady->forcing.windSpeed, step, u, water, f.netShortwave, f.longwave.net);
  f.sensible = sensibleHeatAtNode(in, in.unsteady->forcing.airTemperature, in.unsteady->forcing.windSpeed,
                                  in.unsteady->forcing.relativeHumidity, step, u, water, f.latent.latentHeat, reporter);
  f.bed = bedHeatAtNode(in, in.reach.bed.conductivity, in.unsteady->forcing.bedTemperature, step, u, water,
                        flow.routedHydraulicDepth[u]);
  return f;
}

// Routes node u with the evaporation rate of the node evaluated before, evaluates its
// heat fluxes into the records, and returns its own evaporation rate for the next node.
double sweepNode(UnsteadyFlow& flow, const SchemeInputs& in,
                 const UnsteadyShading& shading, NodeRecords& records, bool firstBankSide, int32_t u, int32_t step,
                 double evaporationRate, Reporter& reporter) {
  routeUnsteadyFlow(flow, in, u, step, evaporationRate, reporter);
  const UnsteadyNodeFluxes f = nodeFluxes(flow, in, shading, firstBankSide, u, step, reporter);

  records.total[u] = (((f.longwave.net + f.netShortwave) + f.latent.latentHeat) + f.sensible) + f.bed;
  records.heatSourceRate[u] = records.total[u] / ((flow.routedHydraulicDepth[u] * kWaterDensity) * kWaterSpecificHeat);
  return f.latent.rate;
}

}  // namespace

ExplicitResults runExplicitScheme(const SchemeInputs& in,
                                  const SchemeSettings& settings, Reporter& reporter) {
  if (settings.stepsPerMinute < 1) {
    throw InputError("The unsteady time step of " + numberText(in.spacing.timeStep) +
                     " seconds leaves no whole step per minute for the explicit finite difference method.");
  }
  ExplicitResults results = zeroResults(in);
  const int32_t minuteCount = in.grid.timeStepCount * 60;
  reporter.line("Loading Variables & Initial Condition...");
  UnsteadyFlow flow(in.spacing.nodeCount);
  const UnsteadyShading shading = unsteadyShading(in);
  runSteadySweep(flow, in, reporter);

  const int32_t nodes = in.spacing.nodeCount;
  NodeRecords records(static_cast<std::size_t>(nodes));
  // Only the total flux and the temperature reach the result files.
  const SampledResult sampled[] = {
      {&records.total, &results.minutelyTotalFlux, &results.hourlyTotalFlux},
      {&flow.routedTemperatureOut, &results.minutelyTemperature, &results.hourlyTemperature},
  };
  ReachSampler sampler(in.unsteady->nodeDistances, in.grid.nodeCount);
  MinuteBlock minutes(sampled, static_cast<std::size_t>(in.grid.nodeCount));
  SamplingClock clock(settings.stepsPerMinute, in.spacing.timeStep, settings.startHour);

  // The routing of a node takes the evaporation rate of the node evaluated before it:
  // for node 0 the last node of the step before, none before the first step.
  double evaporationRate = 0.0;
  for (int32_t step = 0; step < in.spacing.stepCount; ++step) {
    checkUnsteadyTimeStep(flow, in, reporter);
    double remaining = in.grid.nodeCount;
    const bool firstBankSide = isFirstSideHour(clock.currentHour);
    for (int32_t u = 0; remaining >= 0.0 && u < nodes; ++u) {
      evaporationRate =
          sweepNode(flow, in, shading, records, firstBankSide, u, step, evaporationRate, reporter);
      remaining = remaining - in.spacing.distanceStep;
    }
    advanceTemperaturePredictor(flow, in, in.unsteady->lateralInflows.temperature, records.heatSourceRate, step);
    advanceTemperatureCorrector(flow, in, in.unsteady->lateralInflows.temperature, records.heatSourceRate, step, reporter);

    for (int32_t u = 0; u < nodes; ++u) {
      flow.routedDischarge[0][u] = flow.routedDischarge[1][u];
      flow.routedArea[u][0] = flow.routedArea[u][1];
      flow.routedDepth[u][0] = flow.routedDepth[u][1];
    }
    if (clock.samplesMinute() && clock.minuteColumn < minuteCount) {
      for (std::size_t r = 0; r < std::size(sampled); ++r) sampler.sample(*sampled[r].record, minutes.next(r));
      minutes.minuteTaken();
      clock.minuteColumn = clock.minuteColumn + 1;
    }
    if (clock.samplesHour() && clock.hourColumn < in.grid.timeStepCount) {
      for (const SampledResult& result : sampled) {
        Matrix& hourly = *result.hourly;
        for (int32_t u = 0; u < nodes; ++u) hourly[u][clock.hourColumn] = (*result.record)[u];
      }
      clock.hourColumn = clock.hourColumn + 1;
    }
    reportProgress(reporter, step, in.spacing.stepCount);
    clock.advance();
  }
  minutes.flush();
  return results;
}

}  // namespace calvora
