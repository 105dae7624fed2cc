#include "physical/physical_scheme.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/input_error.h"
#include "base/number_format.h"
#include "model/water_properties.h"
#include "physical/channel_routing.h"
#include "physical/physical_forcing.h"
#include "physical/run_progress.h"
#include "physical/transport.h"

namespace calvora {

namespace {

constexpr double kHour = 3600.0;
constexpr double kShortestStep = 1e-3;  // s: no river needs shorter sub-steps on cells of 0.1 m or more

double totalOf(const Series& values) {
  double total = 0.0;
  for (const double v : values) total += v;
  return total;
}

// The water that groundwater brings to (inflow) or takes from (loss) each cell: the
// growth of the accretion from the node upstream, split by sign.
struct GroundwaterExchange {
  Series inflow, loss;
  double inflowHeat = 0.0;  // m3 K/s the inflow brings to the reach, the same every hour
};

GroundwaterExchange groundwaterExchange(const PhysicalReach& reach) {
  const auto n = static_cast<std::size_t>(reach.nodeCount);
  GroundwaterExchange g;
  g.inflow.assign(n, 0.0);
  g.loss.assign(n, 0.0);
  for (std::size_t i = 1; i < n; ++i) {
    const double growth = reach.groundwaterAccretion[i] - reach.groundwaterAccretion[i - 1];
    (growth > 0.0 ? g.inflow[i] : g.loss[i]) = growth;
  }
  for (std::size_t i = 0; i < n; ++i) g.inflowHeat += g.inflow[i] * reach.groundwaterTemperature[i];
  return g;
}

// What the run reads and never changes.
struct RunContext {
  const PhysicalReach& reach;
  const SourcesOnReach& sources;
  const std::vector<ForcingRow>& rows;
  const GroundwaterExchange& groundwater;
  const PhysicalSettings& settings;
  const FluxSettings& fluxSettings;
};

// The water of the reach: temperature [0] the upstream boundary, [1 .. n] the cells,
// [n + 1] a copy of the last cell (AdvectionState's layout); the cells' volumes (m3).
struct Water {
  Series temperature, volume;
  double heat() const {
    double h = 0.0;
    for (std::size_t i = 0; i < volume.size(); ++i) h += volume[i] * temperature[i + 1];
    return h;
  }
};

// The heat that crossed the reach's boundaries so far, m3 K; the water, m3.
struct HeatSums {
  double advectedIn = 0.0, advectedOut = 0.0, surface = 0.0, bed = 0.0, groundwater = 0.0, tributaries = 0.0;
  double waterIn = 0.0, waterOut = 0.0, waterLateral = 0.0;
};

// The sources file's sources at fraction f of hour row r: the net discharge into each
// cell, and each source's discharge and temperature. All empty without sources.
struct SourcesNow {
  Series cellDischarge, discharge, temperature;
};
SourcesNow sourcesAt(const RunContext& run, std::size_t r, double f) {
  SourcesNow now;
  if (!run.sources.empty()) {
    now.cellDischarge = run.sources.cellDischarge(static_cast<std::size_t>(run.reach.nodeCount),
                                                  static_cast<double>(r) + f, now.discharge, now.temperature);
  }
  return now;
}

// The water entering each cell from the side (m3/s): groundwater (negative where the
// stretch loses), the tributaries of Inflow.dat at their cells and the sources file's net
// discharge (cellSources; empty for none).
void lateralInflow(const RunContext& run, const std::array<double, 2>& tributaries, const Series& cellSources,
                   Series& lateral) {
  const GroundwaterExchange& g = run.groundwater;
  const std::size_t n = lateral.size();
  for (std::size_t i = 0; i < n; ++i) lateral[i] = g.inflow[i] + g.loss[i];
  for (std::size_t j = 0; j < 2; ++j) lateral[static_cast<std::size_t>(run.reach.tributaryNode[j])] += tributaries[j];
  if (!cellSources.empty()) {
    for (std::size_t i = 0; i < n; ++i) lateral[i] += cellSources[i];
  }
}

// The flow of the channel at the start: every cell discharges what reaches it in the
// first forcing row.
ChannelFlow startingFlow(const RunContext& run) {
  const auto n = static_cast<std::size_t>(run.reach.nodeCount);
  const ForcingRow& row = run.rows[0];
  Series lateral(n), discharge(n);
  lateralInflow(run, row.tributaryDischarge, sourcesAt(run, 0, 0.0).cellDischarge, lateral);
  double face = row.upstreamDischarge;
  for (std::size_t i = 0; i < n; ++i) {
    face += lateral[i];
    discharge[i] = face;
  }
  return steadyChannelFlow(run.reach, discharge);
}

// The fluxes of every node under the forcing of an instant, with the water at the
// temperatures of water and the sections given (in the memory of storage, fluxes of an
// earlier instant).
std::vector<NodeFluxes> reachFluxes(const RunContext& run, const ForcingRow& forcing, const Water& water,
                                    const Series& topWidth, const Series& perimeter,
                                    std::vector<NodeFluxes> storage = {}) {
  const SkyNow sky = skyNow(forcing, run.fluxSettings);
  const std::size_t n = topWidth.size();
  std::vector<NodeFluxes> fluxes = std::move(storage);
  fluxes.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    fluxes[i] = nodeFluxes(run.reach, run.fluxSettings, sky, static_cast<int32_t>(i),
                           water.temperature[i + 1], topWidth[i], perimeter[i]);
  }
  return fluxes;
}

// Face discharges by continuity: face 0 carries inflow 1, face i + 1 what face i brings
// plus the cell's lateral inflow less the growth of its volume.
void faceDischarges(double upstream, const Series& lateral, const Series& volumeRate, Series& faces) {
  const std::size_t n = lateral.size();
  faces[0] = upstream;
  for (std::size_t i = 0; i < n; ++i) faces[i + 1] = (faces[i] + lateral[i]) - volumeRate[i];
}

// Hour c as the user wrote it: its two forcing rows and the Inflow.dat lines whose
// upstream discharges bound it.
std::string hourText(const RunContext& run, std::size_t c) {
  const ForcingRow& first = run.rows[c];
  const ForcingRow& second = run.rows[c + 1];
  std::string text = "between forcing rows " + std::to_string(c + 1) + " and " + std::to_string(c + 2);
  if (first.inflowLine > 0 && second.inflowLine > 0) {
    text += " (Inflow.dat lines " + std::to_string(first.inflowLine) + " and " + std::to_string(second.inflowLine) +
            ", upstream discharge " + numberText(first.upstreamDischarge) + " to " +
            numberText(second.upstreamDischarge) + " m3/s)";
  }
  return text;
}

// The longest sub-step of a flux interval of hour c over which the cells' volumes change
// at volumeRate from volume and the faces carry faces: no cell loses more than the
// Courant limit's share of its smaller volume in a sub-step. lost: the water each cell
// loses to the groundwater and abstractions (<= 0).
double courantLimitedStep(const RunContext& run, std::size_t c, double length, const Series& faces,
                          const Series& volume, const Series& volumeRate, const double* lost) {
  const auto n = static_cast<std::size_t>(run.reach.nodeCount);
  double limit = kHour;
  for (std::size_t i = 0; i < n; ++i) {
    const double smaller = std::min(volume[i], volume[i] + length * volumeRate[i]);
    const double outflow = faces[i + 1] - lost[i];
    if (!(faces[i + 1] > 0.0)) {
      throw InputError("The discharge out of node " + std::to_string(i) + " " + hourText(run, c) + " is " +
                       numberText(faces[i + 1]) +
                       " m3/s; the physical scheme needs water flowing downstream at every node.");
    }
    const double cellLimit = run.settings.maxCourant * smaller / outflow;
    if (!(cellLimit >= kShortestStep)) {
      throw InputError("The water at node " + std::to_string(i) + " " + hourText(run, c) + " would cross its cell in " +
                       numberText(smaller / outflow) + " s; the physical scheme refuses sub-steps below 1 ms.");
    }
    limit = std::min(limit, cellLimit);
  }
  return limit;
}

// Carries the water through hour c, routing the flow from the state at the hour's start
// (flow, that of column c) to the state at its end. startFluxes are the fluxes at the
// hour's start (those of column c); the fluxes of the later flux intervals are evaluated
// as the water reaches them. Adds the hour's boundary heat and water to sums; returns the
// cells x sub-steps taken.
int64_t transportHour(const RunContext& run, std::size_t c, ChannelFlow& flow, std::vector<NodeFluxes> startFluxes,
                      Water& water, HeatSums& sums) {
  const PhysicalReach& reach = run.reach;
  const GroundwaterExchange& groundwater = run.groundwater;
  const auto n = static_cast<std::size_t>(reach.nodeCount);
  Series flux(n + 1, 0.0), lossHeat(n, 0.0), faces(n + 1, 0.0), limiterWeight(n), source(n);
  Series surfaceSource(n), bedSource(n), exchange(n + 1, 0.0), areaDispersion(n);
  Series lateral(n), volumeRate(n);
  DispersionScratch scratch;
  DispersionSystem dispersion;
  int64_t nodeSubsteps = 0;
  const auto intervals = static_cast<int>(std::ceil(kHour / run.settings.fluxInterval));
  const double length = kHour / intervals;
  std::vector<NodeFluxes> fluxes = std::move(startFluxes);
  for (int k = 0; k < intervals; ++k) {
    const double start = static_cast<double>(k) / intervals;
    const double middle = (k + 0.5) / intervals;
    if (k > 0) {
      fluxes = reachFluxes(run, forcingBetween(run.rows, static_cast<int32_t>(c), start), water, flow.topWidth,
                           flow.wettedPerimeter, std::move(fluxes));
    }
    // The surface and bed heat sources of the cells, m3 K/s, over the water surface of
    // the interval's start.
    for (std::size_t i = 0; i < n; ++i) {
      const double perKelvin = flow.topWidth[i] * reach.nodeLength / kWaterHeatCapacity;
      surfaceSource[i] = fluxes[i].surface() * perKelvin;
      bedSource[i] = fluxes[i].bedConduction * perKelvin;
      areaDispersion[i] = flow.area[i] * flow.dispersion[i];
    }

    // Inflows held at the middle of the interval (their mean over it). The flow is routed
    // over the interval with them; the cells' volumes reach the routed areas at its end,
    // and continuity gives the face discharges that fill them.
    const ForcingRow mid = forcingBetween(run.rows, static_cast<int32_t>(c), middle);
    const SourcesNow sources = sourcesAt(run, c, middle);
    lateralInflow(run, mid.tributaryDischarge, sources.cellDischarge, lateral);
    if (const std::optional<std::size_t> cell =
            routeChannelFlow(reach, RoutingInflow{mid.upstreamDischarge, lateral}, length, flow).dryCell) {
      throw InputError("The water reaching node " + std::to_string(*cell) + " " + hourText(run, c) +
                       " does not cover what leaves it there (abstractions and groundwater losses); the physical "
                       "scheme needs water flowing downstream at every node.");
    }
    for (std::size_t i = 0; i < n; ++i) volumeRate[i] = (flow.area[i] * reach.nodeLength - water.volume[i]) / length;
    faceDischarges(mid.upstreamDischarge, lateral, volumeRate, faces);

    // The sources file's inflows bring their heat; its abstractions leave at the cell's
    // temperature, with the groundwater's losses.
    double tributaryHeat = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
      source[i] = (surfaceSource[i] + bedSource[i]) + groundwater.inflow[i] * reach.groundwaterTemperature[i];
    }
    for (std::size_t j = 0; j < 2; ++j) {
      const double heat = mid.tributaryDischarge[j] * mid.tributaryTemperature[j];
      source[static_cast<std::size_t>(reach.tributaryNode[j])] += heat;
      tributaryHeat += heat;
    }
    Series abstraction;
    const double* lossRate = groundwater.loss.data();
    if (!sources.discharge.empty()) {
      abstraction.assign(n, 0.0);
      for (std::size_t k = 0; k < sources.discharge.size(); ++k) {
        const std::size_t cell = run.sources.cell[k];
        if (sources.discharge[k] > 0.0) {
          const double heat = sources.discharge[k] * sources.temperature[k];
          source[cell] += heat;
          tributaryHeat += heat;
        } else {
          abstraction[cell] += sources.discharge[k];
        }
      }
      for (std::size_t i = 0; i < n; ++i) abstraction[i] += groundwater.loss[i];
      lossRate = abstraction.data();
    }

    const double stepLimit = courantLimitedStep(run, c, length, faces, water.volume, volumeRate, lossRate);
    const int steps = std::max(1, static_cast<int>(std::ceil(length / stepLimit)));
    const double dt = length / steps;
    for (std::size_t i = 0; i < n; ++i) limiterWeight[i] = 0.5 * (1.0 - faces[i + 1] * dt / water.volume[i]);

    const AdvectionInterval interval{n,
                                     dt,
                                     faces.data(),
                                     limiterWeight.data(),
                                     source.data(),
                                     lossRate,
                                     volumeRate.data(),
                                     mid.upstreamTemperature,
                                     std::any_of(lossRate, lossRate + n, [](double l) { return l != 0.0; })};
    // Dispersion after every advection sub-step (lumped over a longer span, it would
    // send a pulse down the reach from every sharp gradient once per span), with A D the
    // mean of the interval's start and end.
    for (std::size_t i = 0; i < n; ++i) {
      areaDispersion[i] = 0.5 * (areaDispersion[i] + flow.area[i] * flow.dispersion[i]);
    }
    exchange[0] = areaDispersion[0] / (0.5 * reach.nodeLength);
    for (std::size_t i = 1; i < n; ++i) {
      exchange[i] = 0.5 * (areaDispersion[i - 1] + areaDispersion[i]) / reach.nodeLength;
    }
    dispersion = factoriseDispersion(n, dt, exchange.data(), water.volume.data(), std::move(dispersion));

    AdvectionState state{water.temperature.data(), water.volume.data(), flux.data(), lossHeat.data(), 0.0};
    for (int step = 0; step < steps; ++step) {
      sums.advectedIn += advectAndDisperse(interval, state, dispersion, mid.upstreamTemperature, scratch);
    }
    nodeSubsteps += static_cast<int64_t>(steps) * static_cast<int64_t>(n);

    const double span = steps * dt;
    sums.advectedIn += span * flux[0];
    sums.advectedOut += dt * state.outflowHeat;
    sums.waterIn += span * faces[0];
    sums.waterOut += span * faces[n];
    double surface = 0.0, bed = 0.0, lost = 0.0, abstracted = 0.0, sideways = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
      surface += surfaceSource[i];
      bed += bedSource[i];
      sideways += lateral[i];
      if (!abstraction.empty() && abstraction[i] != groundwater.loss[i]) {
        // The cell's lost heat split between the groundwater and the abstraction by their water.
        const double share = (abstraction[i] - groundwater.loss[i]) / abstraction[i];
        abstracted += share * lossHeat[i];
        lost += lossHeat[i] - share * lossHeat[i];
      } else {
        lost += lossHeat[i];
      }
      lossHeat[i] = 0.0;
    }
    sums.surface += span * surface;
    sums.bed += span * bed;
    sums.groundwater += span * groundwater.inflowHeat + dt * lost;
    sums.tributaries += span * tributaryHeat + dt * abstracted;
    sums.waterLateral += span * sideways;
  }
  return nodeSubsteps;
}

HeatBudget budgetOf(const HeatSums& sums, double storedChange) {
  const double mega = kWaterHeatCapacity / 1e6;
  HeatBudget b;
  b.stored = mega * storedChange;
  b.advectedIn = mega * sums.advectedIn;
  b.advectedOut = mega * sums.advectedOut;
  b.surface = mega * sums.surface;
  b.bed = mega * sums.bed;
  b.groundwater = mega * sums.groundwater;
  b.tributaries = mega * sums.tributaries;
  return b;
}

PhysicalRunTotals runScheme(const PhysicalReach& reach, const SourcesOnReach& sources, const ModelInputs& inputs,
                            const SolarPosition& sun, const PhysicalSettings& settings, PhysicalResultSink& sink,
                            Reporter& reporter, const PhysicalParameters& parameters) {
  const ConfigFile& config = inputs.config;
  const auto n = static_cast<std::size_t>(reach.nodeCount);
  const auto columns = static_cast<std::size_t>(config.timeStepCount());
  FluxSettings fluxSettings = fluxSettingsOf(config, sun);
  fluxSettings.windFunction = parameters.windFunction;
  fluxSettings.canopyDensity = parameters.canopyDensity;
  std::vector<ForcingRow> rows = buildForcingRows(inputs, static_cast<int32_t>(columns));
  applyToForcing(parameters, rows);
  const GroundwaterExchange groundwater = groundwaterExchange(reach);
  const RunContext run{reach, sources, rows, groundwater, settings, fluxSettings};

  ChannelFlow flow = startingFlow(run);
  Water water;
  water.temperature.assign(n + 2, config.initialWaterTemperature());
  water.volume.resize(n);
  for (std::size_t i = 0; i < n; ++i) water.volume[i] = flow.area[i] * reach.nodeLength;
  const double initialHeat = water.heat();
  const double initialVolume = totalOf(water.volume);

  HeatSums sums;
  PhysicalRunTotals totals;
  RunProgress progress(config.startDate(), config.startHour(), columns - 1, settings.progressInPlace, reporter);
  for (std::size_t c = 0; c < columns; ++c) {
    std::vector<NodeFluxes> fluxes = reachFluxes(run, rows[c], water, flow.topWidth, flow.wettedPerimeter);
    sink.record(PhysicalColumn{c, std::span<const double>(water.temperature).subspan(1, n), flow, fluxes});
    if (c + 1 == columns) break;
    totals.nodeSubsteps += transportHour(run, c, flow, std::move(fluxes), water, sums);
    progress.hourDone(c + 1);
  }
  totals.budget = budgetOf(sums, water.heat() - initialHeat);
  totals.water = WaterBudget{totalOf(water.volume) - initialVolume, sums.waterIn, sums.waterLateral, sums.waterOut};
  return totals;
}

}  // namespace

double WaterBudget::closure() const {
  const double largest = std::max({std::fabs(stored), std::fabs(upstream), std::fabs(lateral), std::fabs(outflow)});
  if (largest == 0.0) return 0.0;
  return (stored - ((upstream + lateral) - outflow)) / largest;
}

double HeatBudget::closure() const {
  double largest = 0.0;
  for (double term : {stored, advectedIn, advectedOut, surface, bed, groundwater, tributaries}) {
    largest = std::max(largest, std::fabs(term));
  }
  // Without any heat there is nothing to scale by, and this avoids 0 / 0. Otherwise stored 10, in
  // 100, out 92 and surface 1.9 leave 0.1 unexplained, a closure of 0.001.
  if (largest == 0.0) return 0.0;
  return (stored - (((((advectedIn - advectedOut) + surface) + bed) + groundwater) + tributaries)) / largest;
}

PhysicalRunTotals runPhysicalScheme(const PhysicalReach& reach, const SourcesOnReach& sources,
                                    const ModelInputs& inputs, const SolarPosition& sun,
                                    const PhysicalSettings& settings, PhysicalResultSink& sink, Reporter& reporter,
                                    const PhysicalParameters& parameters) {
  // Courant numbers above 1 would break the maximum principle; the flux interval divides an hour.
  if (!(settings.maxCourant > 0.0 && settings.maxCourant <= 1.0) ||
      !(settings.fluxInterval >= 1.0 && settings.fluxInterval <= kHour)) {
    throw InputError("The physical scheme needs a Courant limit above 0 and at most 1 and a flux interval of 1 s "
                     "to an hour; it was given " + numberText(settings.maxCourant) + " and " +
                     numberText(settings.fluxInterval) + " s.");
  }
  reporter.line("Solving the physical heat transport (methodology 4)...");
  for (const std::string& warning : tributaryNodeWarnings(inputs.forcingAsWritten.inflow, reach.nodeLength))
    reporter.line(warning);
  // The parameters that change the reach change a copy of it; the others leave it as built.
  const PhysicalRunTotals totals =
      changesReach(parameters)
          ? runScheme(withParameters(reach, parameters), sources, inputs, sun, settings, sink, reporter, parameters)
          : runScheme(reach, sources, inputs, sun, settings, sink, reporter, parameters);
  reporter.line("... physical heat transport is done!");
  return totals;
}

}  // namespace calvora
