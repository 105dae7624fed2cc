// The heat fluxes into the physical scheme's water at an instant, W/m2 of water surface,
// positive into the water, from the forcing and the sun of that instant, the node's
// surroundings, its section (top width, wetted perimeter) and its water temperature:
// - shortwave: Direct and Diffuse are the irradiance on a horizontal surface, and so is
//   the water surface. The beam keeps 1 - shade of its light (beam_shade.h; under
//   shading method 2, ShadingPercent.dat's shade fraction) and loses Fresnel's reflection
//   at the sun's zenith angle (n = 1.333); the diffuse light reaches the water by the
//   channel's sky (channel_sky_view.h; under method 2, the file's sky view factor) and
//   loses an albedo of 0.066;
// - longwave over the same sky view (surface_longwave.h);
// - latent and sensible heat through one aerodynamic resistance (turbulent_exchange.h);
// - bed conduction toward the bed temperature over the sediment depth.
#pragma once

#include <cstdint>
#include <optional>

#include "fluxes/node_fluxes.h"
#include "physical/beam_shade.h"
#include "inputs/model_inputs.h"
#include "model/run_settings.h"
#include "physical/physical_forcing.h"
#include "physical/physical_reach.h"
#include "physical/turbulent_exchange.h"
#include "sun/solar_position.h"
#include "sun/sun_at_instant.h"

namespace calvora {

inline constexpr double kDiffuseAlbedo = 0.066;  // Fresnel's reflection averaged over an isotropic sky

struct FluxSettings {
  ShadingMethod shadingMethod = ShadingMethod::heightsAndSkyView;
  double windHeight = 2.0;  // m, the wind's measurement height
  WindFunction windFunction;  // of the aerodynamic resistance (turbulent_exchange.h)
  std::optional<double> canopyDensity;  // in place of every bank's density of the reach
  SolarSite site;  // the sun of every instant
};

// The settings of a run: the configuration's shading method and wind height, the site of
// the sun given.
FluxSettings fluxSettingsOf(const ConfigFile& config, const SolarPosition& sun);

struct NodeFluxes {
  double shortwave = 0.0, longwave = 0.0, latent = 0.0, sensible = 0.0, bedConduction = 0.0;
  double shade = 0.0;  // the share of the beam kept from the water, 0 .. 1 (not a flux)
  double surface() const { return ((shortwave + longwave) + latent) + sensible; }  // through the water surface
  double total() const { return surface() + bedConduction; }
};

// What the fluxes take from the forcing and the sun alone, formed once per evaluation
// time for every node: the sun of the forcing's instant and what the air gives.
struct SkyNow {
  ForcingRow forcing;
  SunAtInstant sun;
  ShadeSun shadeSun;              // the same sun, as the beam's shade takes it
  double beamReflectivity = 1.0;  // Fresnel's, 1 with the sun below the horizon
  double emissivity = 0.0;        // of the atmosphere
  double airEmission = 0.0;       // the air's black-body emission, W/m2
  TurbulentAir air;               // of evaporation and sensible heat
};
SkyNow skyNow(const ForcingRow& forcing, const FluxSettings& settings);

// The fluxes of node i with water at waterTemperature and the given section.
NodeFluxes nodeFluxes(const PhysicalReach& reach, const FluxSettings& settings, const SkyNow& sky, int32_t i,
                      double waterTemperature, double topWidth, double wettedPerimeter);

}  // namespace calvora
