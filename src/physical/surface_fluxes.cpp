#include "physical/surface_fluxes.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "model/reflectivity.h"

namespace calvora {

SkyNow skyNow(const ForcingRow& forcing) {
  SkyNow sky;
  sky.forcing = forcing;
  sky.reflectivity = surfaceReflectivityAt(forcing.zenith);
  sky.sinAltitude = std::sin(forcing.altitude);
  sky.cosAltitude = std::cos(forcing.altitude);
  sky.tanAltitude = std::tan(forcing.altitude);
  sky.firstSide = isFirstSideHour(std::fmod(forcing.hourOfDay, 24.0));
  return sky;
}

NodeSunTerms nodeSunTerms(const PhysicalReach& reach) {
  NodeSunTerms terms;
  const std::size_t n = reach.cellSlope.size();
  terms.sinSlope.resize(n);
  terms.cosSlope.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    terms.sinSlope[i] = std::sin(reach.cellSlope[i]);
    terms.cosSlope[i] = std::cos(reach.cellSlope[i]);
  }
  return terms;
}

NodeFluxes nodeFluxes(const PhysicalReach& reach, const NodeSunTerms& terms, const FluxSettings& settings,
                      const SkyNow& sky, int32_t node, double waterTemperature, double topWidth,
                      double wettedPerimeter) {
  const auto i = static_cast<std::size_t>(node);
  const ForcingRow& f = sky.forcing;
  NodeFluxes fluxes;
  double skyFraction = 0.0;
  if (settings.shadingMethod == ShadingMethod::heightsAndSkyView) {
    const BankSideOfReach& bank = reach.banks[sky.firstSide ? 0 : 1];
    const SunOnCell sun{f.altitude, f.azimuth, sky.reflectivity, f.direct, reach.cellSlope[i], reach.cellAspect[i]};
    const SunAngles trig{sky.sinAltitude, sky.cosAltitude,  sky.tanAltitude,
                         terms.sinSlope[i], terms.cosSlope[i], std::cos(f.azimuth - reach.cellAspect[i])};
    const double incidence = incidenceFactor(trig);
    const SunOverChannel over = sunOverChannel(reach.channelAzimuth[i], sun, trig, settings.shade);
    // A shade width below 0 (the bank or a building dominating with the sun high) shades
    // nothing: it must not add to the beam.
    const double shade =
        std::max(0.0, shadeWidth(bank.obstacles[i], bank.angles[i], topWidth, over, settings.shade));
    fluxes.shortwave = shadedDirectShortwave(sky.reflectivity, f.direct, incidence, shade, topWidth) +
                       skyViewDiffuseShortwave(bank.skyView[i], f.diffuse, sky.reflectivity);
    skyFraction = reach.banks[0].skyView[i];
  } else {
    fluxes.shortwave = fixedShadeShortwave(reach.shadeFraction[i], f.direct, sky.reflectivity) +
                       fixedShadeShortwave(reach.shadeFraction[i], f.diffuse, sky.reflectivity);
    skyFraction = reach.percentSkyView[i];
  }
  fluxes.longwave = longwaveBalance(f.airTemperature, f.relativeHumidity, f.cloudCover, waterTemperature,
                                    skyFraction, Squaring::product)
                        .net;
  const double elevation = reach.groundElevation[i];
  fluxes.latent =
      waterSurfaceEvaporation(f.airTemperature, f.relativeHumidity, f.windSpeed, elevation, waterTemperature,
                              settings.wind)
          .latentHeat;
  fluxes.sensible = sensibleHeat(settings.sensibleHeatMethod, f.airTemperature, f.relativeHumidity, f.windSpeed,
                                 elevation, waterTemperature, fluxes.latent);
  fluxes.bedConduction = bedConduction(waterTemperature, f.bedTemperature, reach.sedimentDepth[i],
                                       reach.bedConductivity[i], wettedPerimeter, topWidth);
  return fluxes;
}

}  // namespace calvora
