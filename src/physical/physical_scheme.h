// The physical heat-transport scheme (methodology 4): quasi-steady Manning hydraulics per
// forcing row, conservative finite volumes on the nodes (one per metre), monotone
// advection in Courant-limited sub-steps, implicit Fischer dispersion, tributaries and
// groundwater as sources, and the surface and bed fluxes evaluated at the current water
// temperature once per flux interval. A forcing row is an hour; column c of every
// result is the state at c hours after the start.
#pragma once

#include <array>
#include <cstdint>

#include "base/reporter.h"
#include "base/series.h"
#include "inputs/model_inputs.h"
#include "model/water_properties.h"
#include "physical/physical_parameters.h"
#include "sun/solar_position.h"

namespace calvora {

struct PhysicalSettings {
  double maxCourant = 0.9;     // of each cell's outflow against its volume, per sub-step (0 .. 1]
  double fluxInterval = 60.0;  // s: the longest span between two evaluations of the fluxes (1 .. 3600)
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
  double tributaries = 0.0;
  // (stored - (in - out + surface + bed + groundwater + tributaries)) / largest |term|
  double closure() const;
};

// Every matrix [node][column], nodeCount x timeStepCount.
struct PhysicalResults {
  Matrix temperature, energyFlux, depth, velocity, topWidth;
  Matrix shortwave, longwave, latent, sensible, bedConduction;
  HeatBudget budget;
  int64_t nodeSubsteps = 0;  // cells x advection sub-steps over the run
};

// The ten result matrices with the names of their files (2D_<name>.csv), in the order
// they are written.
struct PhysicalResultFile {
  Matrix PhysicalResults::*matrix;
  const char* name;
};
inline constexpr std::array<PhysicalResultFile, 10> kPhysicalResultFiles = {{
    {&PhysicalResults::temperature, "Temperature"},
    {&PhysicalResults::energyFlux, "EnergyFlux"},
    {&PhysicalResults::depth, "Depth"},
    {&PhysicalResults::velocity, "Velocity"},
    {&PhysicalResults::topWidth, "TopWidth"},
    {&PhysicalResults::shortwave, "Shortwave"},
    {&PhysicalResults::longwave, "Longwave"},
    {&PhysicalResults::latent, "Latent"},
    {&PhysicalResults::sensible, "Sensible"},
    {&PhysicalResults::bedConduction, "BedConduction"},
}};

// Runs the scheme on checked inputs (validatePhysicalRun) with the sun computed for every
// forcing row, the parameters applied on top of the inputs (the defaults change nothing).
// Reports its progress through the reporter. Throws InputError for settings outside their
// ranges and where the hydraulics of an hour cannot be carried out (a face discharge not
// positive, sub-steps below 1 ms). Reads nothing but its arguments and keeps no state
// between calls: runs may go on in several threads at once, each with its own reporter.
PhysicalResults runPhysicalScheme(const ModelInputs& inputs, const SolarPosition& sun,
                                  const PhysicalSettings& settings, Reporter& reporter,
                                  const PhysicalParameters& parameters = {});

}  // namespace calvora
