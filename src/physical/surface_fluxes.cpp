/*
 * Computes the heat exchange of one cell's water in two stages. skyNow gathers what depends only
 * on the forcing and the sun, so its result can serve all nodes of one instant. nodeFluxes then
 * adds the node's banks, terrain, section and water temperature. It settles shade and sky view
 * first, by shading method, because shortwave and longwave both draw on them.
 */
#include "physical/surface_fluxes.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "model/reflectivity.h"
#include "physical/channel_sky_view.h"
#include "physical/surface_longwave.h"

namespace calvora {

FluxSettings fluxSettingsOf(const ConfigFile& config, const SolarPosition& sun) {
  FluxSettings settings;
  settings.shadingMethod = parseShadingMethod(config.shadingMethod());
  settings.windHeight = config.windMeasurementHeight();
  settings.site = SolarSite{config.startDate(), sun.latitude, sun.longitude, static_cast<int32_t>(sun.timeZone)};
  return settings;
}

SkyNow skyNow(const ForcingRow& forcing, const FluxSettings& settings) {
  SkyNow sky;
  sky.forcing = forcing;
  // The sun comes first: the reflectivity and the shade's view of the sun are both derived from
  // it.
  sky.sun = sunAtInstant(settings.site, forcing.hour);
  sky.beamReflectivity = surfaceReflectivityAt(sky.sun.zenith);
  sky.shadeSun = ShadeSun(sky.sun.altitude, sky.sun.azimuth);
  sky.emissivity = atmosphericEmissivity(forcing.airTemperature, forcing.relativeHumidity, forcing.cloudCover);
  sky.airEmission = blackBodyEmission(forcing.airTemperature);
  sky.air = turbulentAir(settings.windFunction, forcing.airTemperature, forcing.relativeHumidity,
                         windAtTwoMetres(forcing.windSpeed, settings.windHeight));
  return sky;
}

NodeFluxes nodeFluxes(const PhysicalReach& reach, const FluxSettings& settings, const SkyNow& sky, int32_t node,
                      double waterTemperature, double topWidth, double wettedPerimeter) {
  const auto i = static_cast<std::size_t>(node);
  const ForcingRow& f = sky.forcing;
  NodeFluxes fluxes;
  double skyView = 1.0, diffuseShare = 1.0;
  const bool sunUp = sky.sun.altitude > 0.0;
  if (settings.shadingMethod == ShadingMethod::heightsAndSkyView) {
    const BankSideOfReach& first = reach.banks[0];
    const BankSideOfReach& second = reach.banks[1];
    const double channel = reach.channelAzimuth[i];
    // Only the bank on the sun's side shades the beam; the sky view below takes both banks.
    const BankSideOfReach& sunward = firstBankFacesSun(sky.sun.azimuth, channel) ? first : second;
    // A copy for this node, since the terrain horizon set next differs between nodes while sky is
    // shared.
    ShadeSun sun = sky.shadeSun;
    if (!reach.horizonOfNode.empty()) sun.terrainHorizon = reach.terrainHorizons[reach.horizonOfNode[i]].toward(sun.azimuth);
    const auto density = [&](const BankSideOfReach& bank) { return settings.canopyDensity.value_or(bank.canopyDensity[i]); };
    fluxes.shade = beamShade(sunward.obstacles[i], density(sunward), channel, topWidth, sun);
    const ChannelSkyView view =
        channelSkyView(first.obstacles[i], density(first), second.obstacles[i], density(second), topWidth);
    skyView = view.view;
    diffuseShare = view.diffuseShare;
  } else {
    // With the sun down the shade is set to 1, so no beam reaches the water whatever the file's
    // fraction says.
    fluxes.shade = sunUp ? std::clamp(reach.shadeFraction[i], 0.0, 1.0) : 1.0;
    skyView = std::clamp(reach.percentSkyView[i], 0.0, 1.0);
    diffuseShare = skyView;
  }
  // Direct 600 with shade 0.5 and reflectivity 0.02 gives 294; diffuse 100 with a share of 0.8
  // gives 100 * 0.8 * 0.934 = 74.72; together 368.72 W/m2.
  fluxes.shortwave = f.direct * (1.0 - fluxes.shade) * (1.0 - sky.beamReflectivity) +
                     f.diffuse * diffuseShare * (1.0 - kDiffuseAlbedo);
  fluxes.longwave = surfaceLongwave(sky.emissivity, sky.airEmission, waterTemperature, skyView);
  const TurbulentFluxes turbulent = turbulentFluxes(sky.air, reach.groundElevation[i], waterTemperature);
  fluxes.latent = turbulent.latent;
  fluxes.sensible = turbulent.sensible;
  fluxes.bedConduction = bedConduction(waterTemperature, f.bedTemperature, reach.sedimentDepth[i],
                                       reach.bedConductivity[i], wettedPerimeter, topWidth);
  return fluxes;
}

}  // namespace calvora
