// The physical heat-transport scheme (methodology 4): the discharge routed through the
// reach as a kinematic wave on Manning's trapezoids once per flux interval (starting from
// the steady flow of the first forcing row), conservative finite volumes on the reach's
// cells, monotone advection in Courant-limited sub-steps, implicit Fischer dispersion,
// tributaries and groundwater as sources, and the surface and bed fluxes evaluated at the
// current water temperature once per flux interval. A forcing row is an hour; result
// column c is the state at c hours after the start, handed to a result sink as the run
// reaches it.
//
// The run is a chain of values: the reach (built by the pre-run check), the forcing
// rows, the channel's flow, the fluxes of an instant, the transport of an hour over the
// water's state and flow, and the column given to the sink.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "base/reporter.h"
#include "inputs/model_inputs.h"
#include "physical/channel_routing.h"
#include "physical/physical_parameters.h"
#include "physical/physical_reach.h"
#include "physical/point_sources.h"
#include "physical/surface_fluxes.h"
#include "sun/solar_position.h"

namespace calvora {

struct PhysicalSettings {
  double maxCourant = 0.9;     // of each cell's outflow against its volume, per sub-step (0 .. 1]
  double fluxInterval = 60.0;  // s: the longest span between two evaluations of the fluxes (1 .. 3600)
  bool progressInPlace = false;  // the console is a terminal: the progress line is rewritten in place
};

// Heat of the reach over the run, MJ, relative to 0 degrees Celsius: positive into the
// water, but advected in and out as positive magnitudes.
struct HeatBudget {
  double stored = 0.0;
  double advectedIn = 0.0;   // through the upstream face of node 0 (advection and dispersion)
  double advectedOut = 0.0;  // through the downstream face of the last node
  double surface = 0.0;      // shortwave, longwave, latent and sensible over the top width
  double bed = 0.0;
  double groundwater = 0.0;  // inflow at its temperature less the water lost at the local one
  double tributaries = 0.0;  // Inflow.dat's inflows 2 and 3 and the sources file's (abstractions negative)
  // (stored - (in - out + surface + bed + groundwater + tributaries)) / largest |term|
  double closure() const;
};

// The water of the reach over the run, m3.
struct WaterBudget {
  double stored = 0.0;    // the change of the cells' volume
  double upstream = 0.0;  // in through the upstream face of node 0
  double lateral = 0.0;   // net from the side: tributaries, sources, groundwater (abstractions and losses negative)
  double outflow = 0.0;   // out through the downstream face of the last node
  // (stored - (upstream + lateral - outflow)) / largest |term|
  double closure() const;
};

// The state of every node at `hour` hours after the start: the water temperature
// (degrees Celsius), the routed flow of that instant and the fluxes (W/m2) at that
// temperature. The references hold only during the sink's record call.
struct PhysicalColumn {
  std::size_t hour = 0;
  std::span<const double> temperature;
  const ChannelFlow& hydraulics;
  const std::vector<NodeFluxes>& fluxes;
};

// Receives the columns of a run in order, 0 .. hours - 1, each once.
class PhysicalResultSink {
 public:
  virtual ~PhysicalResultSink() = default;
  virtual void record(const PhysicalColumn& column) = 0;
};

struct PhysicalRunTotals {
  HeatBudget budget;
  WaterBudget water;
  int64_t nodeSubsteps = 0;  // cells x advection sub-steps over the run
};

// Runs the scheme on the reach and sources the pre-run check built (validatePhysicalRun)
// and the inputs it checked, with the sun computed for every forcing row and the
// parameters applied on top of both (the defaults change nothing); every column goes to
// sink. Reports its progress through the reporter. Throws InputError for settings
// outside their ranges and where the hydraulics of an hour cannot be carried out (more
// water taken at a node than reaches it, sub-steps below 1 ms). Reads nothing but its arguments and
// keeps no state between calls: runs may go on in several threads at once, each with
// its own sink and reporter.
PhysicalRunTotals runPhysicalScheme(const PhysicalReach& reach, const SourcesOnReach& sources,
                                    const ModelInputs& inputs, const SolarPosition& sun,
                                    const PhysicalSettings& settings, PhysicalResultSink& sink, Reporter& reporter,
                                    const PhysicalParameters& parameters = {});

}  // namespace calvora
