#include "physical/physical_scheme.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "base/input_error.h"
#include "base/number_format.h"
#include "base/truncation.h"
#include "model/run_settings.h"
#include "physical/physical_forcing.h"
#include "physical/physical_hydraulics.h"
#include "physical/physical_reach.h"
#include "physical/surface_fluxes.h"
#include "physical/transport.h"
#include "sun/terrain_grid.h"

namespace calvora {

namespace {

constexpr double kHour = 3600.0;
constexpr double kShortestStep = 1e-3;  // s: no river needs shorter sub-steps on metre cells

double lerp(double a, double b, double f) { return a + (b - a) * f; }

// The water that groundwater brings to (inflow) or takes from (loss) each cell: the
// growth of the accretion from the node upstream, split by sign.
struct GroundwaterExchange {
  Series inflow, loss;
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
  return g;
}

// Face discharges by continuity: face 0 carries inflow 1, face i + 1 what face i brings
// plus the cell's lateral inflow less the growth of its volume.
void faceDischarges(const PhysicalReach& reach, const GroundwaterExchange& g, double upstream,
                    const std::array<double, 2>& tributaries, const Series& volumeRate, Series& faces) {
  const auto n = static_cast<std::size_t>(reach.nodeCount);
  faces[0] = upstream;
  for (std::size_t i = 0; i < n; ++i) {
    double lateral = g.inflow[i] + g.loss[i];
    for (std::size_t j = 0; j < 2; ++j) {
      if (static_cast<std::size_t>(reach.tributaryNode[j]) == i) lateral += tributaries[j];
    }
    faces[i + 1] = (faces[i] + lateral) - volumeRate[i];
  }
}

void storeColumn(Matrix& m, std::size_t column, const Series& values) {
  for (std::size_t i = 0; i < values.size(); ++i) m[i][column] = values[i];
}

class Scheme {
 public:
  Scheme(const ModelInputs& inputs, const SolarPosition& sun, const PhysicalSettings& settings,
         const PhysicalParameters& parameters, Reporter& reporter)
      : settings_(settings), reporter_(reporter), terrain_(inputs.dem, reporter) {
    const ConfigFile& config = inputs.config;
    nodes_ = static_cast<std::size_t>(truncateToInt32(config.nodeCount()));  // at least 3: checked
    columns_ = static_cast<std::size_t>(config.timeStepCount());
    fluxSettings_.shadingMethod = parseShadingMethod(config.shadingMethod());
    fluxSettings_.sensibleHeatMethod = parseSensibleHeatMethod(config.sensibleHeatMethod());
    fluxSettings_.shade = ShadeSettings{config.shadowOffsetFactor(), config.extinctionPathLength(),
                                        parameters.canopyDensity};
    fluxSettings_.wind = parameters.windFunction;
    initialTemperature_ = config.initialWaterTemperature();

    const bool heightsAndSkyView = fluxSettings_.shadingMethod == ShadingMethod::heightsAndSkyView;
    reach_ = buildPhysicalReach(inputs, heightsAndSkyView ? &terrain_ : nullptr, static_cast<int32_t>(nodes_));
    applyToReach(parameters, reach_);
    for (const std::string& warning : tributaryNodeWarnings(inputs.inflow)) reporter_.line(warning);
    sunTerms_ = nodeSunTerms(reach_);
    rows_ = buildForcingRows(inputs, sun, static_cast<int32_t>(columns_));
    applyToForcing(parameters, rows_);
    groundwater_ = groundwaterExchange(reach_);
    for (std::size_t i = 0; i < nodes_; ++i) {
      groundwaterInflowHeat_ += groundwater_.inflow[i] * reach_.groundwaterTemperature[i];
    }
  }

  PhysicalResults run() {
    const std::size_t n = nodes_;
    PhysicalResults results;
    for (const PhysicalResultFile& file : kPhysicalResultFiles) (results.*file.matrix).assign(n, Series(columns_, 0.0));

    temperature_.assign(n + 2, initialTemperature_);
    volume_.resize(n);
    for (std::size_t i = 0; i < n; ++i) volume_[i] = hydraulicsOf(0).area[i] * reach_.nodeLength;
    const double initialHeat = heatContent();
    flux_.assign(n + 1, 0.0);
    lossHeat_.assign(n, 0.0);
    faces_.assign(n + 1, 0.0);
    volumeRate_.assign(n, 0.0);
    limiterWeight_.assign(n, 0.0);
    source_.assign(n, 0.0);
    surfaceSource_.assign(n, 0.0);
    bedSource_.assign(n, 0.0);
    exchange_.assign(n + 1, 0.0);
    areaDispersion_.assign(n, 0.0);

    storeState(results, 0);
    for (std::size_t c = 0; c + 1 < columns_; ++c) {
      runHour(c, results);
      storeState(results, c + 1);
      char line[96];
      std::snprintf(line, sizeof line, "Hour %zu of %zu simulated.", c + 1, columns_ - 1);
      reporter_.line(line);
    }
    const std::size_t last = columns_ - 1;
    const RowHydraulics& lastRow = hydraulicsOf(last);
    evaluateFluxes(rows_[last], lastRow.topWidth, lastRow.wettedPerimeter, &results, last);

    const double mega = kWaterHeatCapacity / 1e6;
    HeatBudget& b = results.budget;
    b.stored = mega * (heatContent() - initialHeat);
    b.advectedIn = mega * advectedIn_;
    b.advectedOut = mega * advectedOut_;
    b.surface = mega * surface_;
    b.bed = mega * bed_;
    b.groundwater = mega * groundwaterHeat_;
    b.tributaries = mega * tributaries_;
    results.nodeSubsteps = nodeSubsteps_;
    return results;
  }

 private:

  // The hydraulics of forcing row r. The run reads rows in order, two at a time (the
  // ends of an hour), so two are kept: row r in slot r % 2, solved when first asked for.
  const RowHydraulics& hydraulicsOf(std::size_t r) {
    const std::size_t slot = r % 2;
    if (hydraulicsRow_[slot] != r) {
      hydraulics_[slot] = rowHydraulics(reach_, rows_[r].upstreamDischarge, rows_[r].tributaryDischarge,
                                        static_cast<int32_t>(r));
      hydraulicsRow_[slot] = r;
    }
    return hydraulics_[slot];
  }

  double heatContent() const {
    double heat = 0.0;
    for (std::size_t i = 0; i < nodes_; ++i) heat += volume_[i] * temperature_[i + 1];
    return heat;
  }

  void storeState(PhysicalResults& results, std::size_t column) {
    const RowHydraulics& h = hydraulicsOf(column);
    for (std::size_t i = 0; i < nodes_; ++i) results.temperature[i][column] = temperature_[i + 1];
    storeColumn(results.depth, column, h.depth);
    storeColumn(results.velocity, column, h.velocity);
    storeColumn(results.topWidth, column, h.topWidth);
  }

  // Fluxes of every node at the current temperatures; the surface and bed heat sources
  // (m3 K/s) of the cells; the result columns when results is given.
  void evaluateFluxes(const ForcingRow& forcing, const Series& topWidth, const Series& perimeter,
                      PhysicalResults* results, std::size_t column) {
    const SkyNow sky = skyNow(forcing);
    for (std::size_t i = 0; i < nodes_; ++i) {
      const NodeFluxes f = nodeFluxes(reach_, sunTerms_, fluxSettings_, sky, static_cast<int32_t>(i),
                                      temperature_[i + 1], topWidth[i], perimeter[i]);
      const double perKelvin = topWidth[i] * reach_.nodeLength / kWaterHeatCapacity;
      surfaceSource_[i] = f.surface() * perKelvin;
      bedSource_[i] = f.bedConduction * perKelvin;
      if (results != nullptr) {
        results->shortwave[i][column] = f.shortwave;
        results->longwave[i][column] = f.longwave;
        results->latent[i][column] = f.latent;
        results->sensible[i][column] = f.sensible;
        results->bedConduction[i][column] = f.bedConduction;
        results->energyFlux[i][column] = f.total();
      }
    }
  }

  // Discharges through face 0 and out of each cell at both ends of the hour bound
  // those of every flux interval within it; so do the volumes.
  double courantLimitedStep(std::size_t c) {
    const RowHydraulics& a = hydraulicsOf(c);
    const RowHydraulics& b = hydraulicsOf(c + 1);
    double limit = kHour;
    for (const ForcingRow* row : {&rows_[c], &rows_[c + 1]}) {
      faceDischarges(reach_, groundwater_, row->upstreamDischarge, row->tributaryDischarge, volumeRate_, faces_);
      for (std::size_t i = 0; i < nodes_; ++i) {
        const double volume = std::min(a.area[i], b.area[i]) * reach_.nodeLength;
        const double outflow = faces_[i + 1] - groundwater_.loss[i];
        if (!(faces_[i + 1] > 0.0)) {
          throw InputError("The discharge out of node " + std::to_string(i) + " between forcing rows " +
                           std::to_string(c + 1) + " and " + std::to_string(c + 2) + " is " +
                           numberText(faces_[i + 1]) +
                           " m3/s once the water that fills the channel as the flow rises is taken out; the "
                           "physical scheme needs water flowing downstream at every node.");
        }
        const double cellLimit = settings_.maxCourant * volume / outflow;
        if (!(cellLimit >= kShortestStep)) {
          throw InputError("The water at node " + std::to_string(i) + " between forcing rows " +
                           std::to_string(c + 1) + " and " + std::to_string(c + 2) + " would cross its metre in " +
                           numberText(volume / outflow) + " s; the physical scheme refuses sub-steps below 1 ms.");
        }
        limit = std::min(limit, cellLimit);
      }
    }
    return limit;
  }

  void runHour(std::size_t c, PhysicalResults& results) {
    const RowHydraulics& a = hydraulicsOf(c);
    const RowHydraulics& b = hydraulicsOf(c + 1);
    const std::size_t n = nodes_;
    for (std::size_t i = 0; i < n; ++i) volumeRate_[i] = (b.area[i] - a.area[i]) * reach_.nodeLength / kHour;
    const double stepLimit = courantLimitedStep(c);

    const auto intervals = static_cast<int>(std::ceil(kHour / settings_.fluxInterval));
    const double length = kHour / intervals;
    Series width(n), perimeter(n);
    for (int k = 0; k < intervals; ++k) {
      const double start = static_cast<double>(k) / intervals;
      const double middle = (k + 0.5) / intervals;
      for (std::size_t i = 0; i < n; ++i) {
        width[i] = lerp(a.topWidth[i], b.topWidth[i], start);
        perimeter[i] = lerp(a.wettedPerimeter[i], b.wettedPerimeter[i], start);
      }
      evaluateFluxes(forcingBetween(rows_, static_cast<int32_t>(c), start), width, perimeter,
                     k == 0 ? &results : nullptr, c);

      // Inflows held at the middle of the interval; continuity gives the face discharges.
      const ForcingRow mid = forcingBetween(rows_, static_cast<int32_t>(c), middle);
      faceDischarges(reach_, groundwater_, mid.upstreamDischarge, mid.tributaryDischarge, volumeRate_, faces_);
      const int steps = std::max(1, static_cast<int>(std::ceil(length / stepLimit)));
      const double dt = length / steps;
      double tributaryHeat = 0.0;
      for (std::size_t i = 0; i < n; ++i) {
        source_[i] = (surfaceSource_[i] + bedSource_[i]) + groundwater_.inflow[i] * reach_.groundwaterTemperature[i];
        limiterWeight_[i] = 0.5 * (1.0 - faces_[i + 1] * dt / volume_[i]);
      }
      for (std::size_t j = 0; j < 2; ++j) {
        const double heat = mid.tributaryDischarge[j] * mid.tributaryTemperature[j];
        source_[static_cast<std::size_t>(reach_.tributaryNode[j])] += heat;
        tributaryHeat += heat;
      }

      AdvectionInterval interval{n,
                                 dt,
                                 faces_.data(),
                                 limiterWeight_.data(),
                                 source_.data(),
                                 groundwater_.loss.data(),
                                 volumeRate_.data(),
                                 mid.upstreamTemperature};
      // Dispersion after every advection sub-step (lumped over a longer span, it would
      // send a pulse down the reach from every sharp gradient once per span), with the
      // hydraulics of the middle of the interval.
      for (std::size_t i = 0; i < n; ++i) {
        areaDispersion_[i] = lerp(a.area[i] * a.dispersion[i], b.area[i] * b.dispersion[i], middle);
      }
      exchange_[0] = areaDispersion_[0] / (0.5 * reach_.nodeLength);
      for (std::size_t i = 1; i < n; ++i) {
        exchange_[i] = 0.5 * (areaDispersion_[i - 1] + areaDispersion_[i]) / reach_.nodeLength;
      }
      dispersion_.factorise(n, dt, exchange_.data(), volume_.data());

      AdvectionState state{temperature_.data(), volume_.data(), flux_.data(), lossHeat_.data(), 0.0};
      for (int step = 0; step < steps; ++step) {
        advect(interval, state, 1);
        advectedIn_ += dispersion_.step(mid.upstreamTemperature, temperature_.data(), volume_.data());
      }
      nodeSubsteps_ += static_cast<int64_t>(steps) * static_cast<int64_t>(n);

      const double span = steps * dt;
      advectedIn_ += span * flux_[0];
      advectedOut_ += dt * state.outflowHeat;
      double surface = 0.0, bed = 0.0, lost = 0.0;
      for (std::size_t i = 0; i < n; ++i) {
        surface += surfaceSource_[i];
        bed += bedSource_[i];
        lost += lossHeat_[i];
        lossHeat_[i] = 0.0;
      }
      surface_ += span * surface;
      bed_ += span * bed;
      groundwaterHeat_ += span * groundwaterInflowHeat_ + dt * lost;
      tributaries_ += span * tributaryHeat;
    }
  }

  const PhysicalSettings settings_;
  Reporter& reporter_;
  TerrainGrid terrain_;
  FluxSettings fluxSettings_;
  double initialTemperature_ = 0.0;
  std::size_t nodes_ = 0, columns_ = 0;
  PhysicalReach reach_;
  NodeSunTerms sunTerms_;
  std::vector<ForcingRow> rows_;
  std::array<RowHydraulics, 2> hydraulics_;  // see hydraulicsOf
  std::array<std::size_t, 2> hydraulicsRow_{SIZE_MAX, SIZE_MAX};
  GroundwaterExchange groundwater_;
  double groundwaterInflowHeat_ = 0.0;  // m3 K/s the groundwater brings to the reach, the same every hour

  Series temperature_, volume_, flux_, lossHeat_, faces_, volumeRate_, limiterWeight_, source_;
  Series surfaceSource_, bedSource_, exchange_, areaDispersion_;
  Dispersion dispersion_;
  double advectedIn_ = 0.0, advectedOut_ = 0.0, surface_ = 0.0, bed_ = 0.0, groundwaterHeat_ = 0.0,
         tributaries_ = 0.0;
  int64_t nodeSubsteps_ = 0;
};

}  // namespace

double HeatBudget::closure() const {
  double largest = 0.0;
  for (double term : {stored, advectedIn, advectedOut, surface, bed, groundwater, tributaries}) {
    largest = std::max(largest, std::fabs(term));
  }
  if (largest == 0.0) return 0.0;
  return (stored - (((((advectedIn - advectedOut) + surface) + bed) + groundwater) + tributaries)) / largest;
}

PhysicalResults runPhysicalScheme(const ModelInputs& inputs, const SolarPosition& sun,
                                  const PhysicalSettings& settings, Reporter& reporter,
                                  const PhysicalParameters& parameters) {
  // Courant numbers above 1 would break the maximum principle; the flux interval divides an hour.
  if (!(settings.maxCourant > 0.0 && settings.maxCourant <= 1.0) ||
      !(settings.fluxInterval >= 1.0 && settings.fluxInterval <= kHour)) {
    throw InputError("The physical scheme needs a Courant limit above 0 and at most 1 and a flux interval of 1 s "
                     "to an hour; it was given " + numberText(settings.maxCourant) + " and " +
                     numberText(settings.fluxInterval) + " s.");
  }
  reporter.line("Solving the physical heat transport (methodology 4)...");
  Scheme scheme(inputs, sun, settings, parameters, reporter);
  PhysicalResults results = scheme.run();
  reporter.line("... physical heat transport is done!");
  return results;
}

}  // namespace calvora
