// The heat fluxes into the water of the physical scheme, from the one-node flux formulas
// of fluxes/node_fluxes.h fed with the trapezoid's top width (the channel width of the
// shade) and wetted perimeter, and the current water temperature. W/m2 of water surface,
// positive into the water. A negative shade width counts as no shade.
#pragma once

#include <cstdint>

#include "base/series.h"
#include "fluxes/node_fluxes.h"
#include "model/run_settings.h"
#include "physical/physical_forcing.h"
#include "physical/physical_reach.h"

namespace calvora {

struct FluxSettings {
  ShadingMethod shadingMethod = ShadingMethod::heightsAndSkyView;
  SensibleHeatMethod sensibleHeatMethod = SensibleHeatMethod::windProfile;
  ShadeSettings shade;
  WindFunction wind;  // of the evaporation
};

struct NodeFluxes {
  double shortwave = 0.0, longwave = 0.0, latent = 0.0, sensible = 0.0, bedConduction = 0.0;
  double surface() const { return ((shortwave + longwave) + latent) + sensible; }  // through the water surface
  double total() const { return surface() + bedConduction; }
};

// What the fluxes take from the forcing alone, formed once per evaluation time.
struct SkyNow {
  ForcingRow forcing;
  double reflectivity = 0.0;
  double sinAltitude = 0.0, cosAltitude = 0.0, tanAltitude = 0.0;
  bool firstSide = true;  // the bank side of the hour: the first before noon
};
SkyNow skyNow(const ForcingRow& forcing);

// What they take from the node alone, formed once per run.
struct NodeSunTerms {
  Series sinSlope, cosSlope;
};
NodeSunTerms nodeSunTerms(const PhysicalReach& reach);

// The fluxes of node i with water at waterTemperature and the given section.
NodeFluxes nodeFluxes(const PhysicalReach& reach, const NodeSunTerms& terms, const FluxSettings& settings,
                      const SkyNow& sky, int32_t i, double waterTemperature, double topWidth,
                      double wettedPerimeter);

}  // namespace calvora
