#include "fluxes/shortwave.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "fluxes/node_fluxes.h"
#include "fluxes/sky_view.h"

namespace calvora {

namespace {

constexpr std::string_view kWrongShortwave = "Wrong shortwave radiation methodology!!";

// Direct shortwave of the listed bank sides for every node: the terrain cell, the sun's
// angles and what the shade takes from the sun are formed once per node for all of them.
void directShortwaveAllNodes(ModelState& state,
                             std::initializer_list<std::pair<BankSide, Series*>> sides,
                             const Series& direct, int32_t step) {
  const int32_t nodeCount = state.nodeCount;
  for (const auto& side : sides) side.second->assign(nodeCount, 0.0);
  switch (state.shadingMethod) {
    case ShadingMethod::heightsAndSkyView: {
      const double reflectivity = state.surfaceReflectivity[step];
      const double altitude = state.solarAltitude[step];
      const double azimuth = state.solarAzimuth[step];
      const ShadeSettings settings{state.shadowOffsetFactor, state.extinctionPathLength};
      SunOnCell sun{altitude, azimuth, reflectivity, direct[step], 0.0, 0.0};
      SunAngles trig;
      trig.sinAltitude = std::sin(altitude);
      trig.cosAltitude = std::cos(altitude);
      trig.tanAltitude = std::tan(altitude);
      for (int32_t i = 0; i < nodeCount; ++i) {
        const TerrainCell cell = terrainCell(state.terrain, state.terrainRow, state.terrainColumn, i);
        sun.cellSlope = cell.slope;
        sun.cellAspect = cell.aspect;
        trig.sinSlope = std::sin(cell.slope);
        trig.cosSlope = std::cos(cell.slope);
        trig.cosAzimuthToAspect = std::cos(azimuth - cell.aspect);
        const double incidence = incidenceFactor(trig);
        const SunOverChannel over = sunOverChannel(state.channelAzimuth[i], sun, trig, settings);
        for (const auto& side : sides) {
          const double shade = shadeWidthAtFineNode(state, side.first, i, over);
          (*side.second)[i] = shadedDirectShortwave(reflectivity, direct[step], incidence, shade,
                                                    state.bottomWidth[i]);
        }
      }
      break;
    }
    case ShadingMethod::fixedPercentages: {
      const double reflectivity = state.surfaceReflectivity[step];
      for (const auto& side : sides) {
        for (int32_t i = 0; i < nodeCount; ++i) {
          (*side.second)[i] =
              fixedShadeShortwave(state.fixedShadeFraction[i], direct[step], reflectivity);
        }
      }
      break;
    }
    case ShadingMethod::unknown:
      for (std::size_t k = 0; k < sides.size(); ++k) reportWrongMethodology(kWrongShortwave);
      break;
  }
}

void diffuseShortwaveAllNodes(ModelState& state, const Series& skyView, Series& output,
                              const Series& diffuse, int32_t step) {
  const int32_t nodeCount = state.nodeCount;
  output.assign(nodeCount, 0.0);
  switch (state.shadingMethod) {
    case ShadingMethod::heightsAndSkyView:
      for (int32_t i = 0; i < nodeCount; ++i) {
        output[i] =
            skyViewDiffuseShortwave(skyView[i], diffuse[step], state.surfaceReflectivity[step]);
      }
      break;
    case ShadingMethod::fixedPercentages:
      for (int32_t i = 0; i < nodeCount; ++i) {
        output[i] = fixedShadeShortwave(state.fixedShadeFraction[i], diffuse[step],
                                        state.surfaceReflectivity[step]);
      }
      break;
    case ShadingMethod::unknown:
      reportWrongMethodology(kWrongShortwave);
      break;
  }
}

}  // namespace

double incidenceFactor(double altitude, double azimuth, double cellSlope, double cellAspect) {
  return std::max(0.0, (std::cos(altitude) * std::sin(cellSlope)) * std::cos(azimuth - cellAspect) +
                           std::sin(altitude) * std::cos(cellSlope));
}

double incidenceFactor(const SunAngles& t) {
  return std::max(0.0,
                  (t.cosAltitude * t.sinSlope) * t.cosAzimuthToAspect + t.sinAltitude * t.cosSlope);
}

double shadedDirectShortwave(double reflectivity, double direct, double incidence, double shade,
                             double width) {
  if (shade > width) return 0.0;
  return (((1.0 - reflectivity) * direct) * incidence) * (1.0 - shade / width);
}

double fixedShadeShortwave(double shadeFraction, double radiation, double reflectivity) {
  return ((1.0 - shadeFraction) * radiation) * (1.0 - reflectivity);
}

double skyViewDiffuseShortwave(double skyView, double diffuse, double reflectivity) {
  return (skyView * diffuse) * (1.0 - reflectivity);
}

void computeDirectShortwaveSide1(ModelState& state, const Series& direct, int32_t step) {
  directShortwaveAllNodes(state, {{BankSide::first, &state.directShortwaveSide1}}, direct, step);
}

void computeDirectShortwaveSide2(ModelState& state, const Series& direct, int32_t step) {
  directShortwaveAllNodes(state, {{BankSide::second, &state.directShortwaveSide2}}, direct, step);
}

void computeDirectShortwaveBothSides(ModelState& state, const Series& direct, int32_t step) {
  directShortwaveAllNodes(state,
                          {{BankSide::first, &state.directShortwaveSide1},
                           {BankSide::second, &state.directShortwaveSide2}},
                          direct, step);
}

void computeDiffuseShortwaveSide1(ModelState& state, const Series& diffuse, int32_t step) {
  diffuseShortwaveAllNodes(state, state.skyViewFactor1, state.diffuseShortwaveSide1, diffuse, step);
}

void computeDiffuseShortwaveSide2(ModelState& state, const Series& diffuse, int32_t step) {
  diffuseShortwaveAllNodes(state, state.skyViewFactor2, state.diffuseShortwaveSide2, diffuse, step);
}

double directShortwaveAtNode(const ModelState& state, BankSide side, const Series& direct, double shadeFraction,
                             double surfaceWidth, int32_t m, int32_t u) {
  switch (state.shadingMethod) {
    case ShadingMethod::heightsAndSkyView: {
      const int32_t node = fineNodeOfUnsteady(state.distanceStep, u);
      const TerrainCell cell = terrainCell(state.terrain, state.terrainRow, state.terrainColumn, node);
      const SunOnCell sun = unsteadySunOnCell(state, direct, m, cell);
      const SunAngles trig = sunAngles(sun);
      const ShadeSettings settings{state.shadowOffsetFactor, state.extinctionPathLength};
      const double incidence = incidenceFactor(trig);
      const double shade = shadeWidthAtUnsteadyNode(state, side, u, surfaceWidth,
                                                    sunOverChannel(state.channelAzimuth[node], sun, trig, settings));
      return shadedDirectShortwave(state.reflectivityUnsteady[m], direct[m], incidence, shade, surfaceWidth);
    }
    case ShadingMethod::fixedPercentages:
      return fixedShadeShortwave(shadeFraction, direct[m], state.reflectivityUnsteady[m]);
    case ShadingMethod::unknown:
      reportWrongMethodology(kWrongShortwave);
      break;
  }
  return 0.0;
}

double diffuseShortwaveAtNode(const ModelState& state, const Series& diffuse, double skyFactor,
                              double shadeFraction, int32_t m) {
  switch (state.shadingMethod) {
    case ShadingMethod::heightsAndSkyView:
      return skyViewDiffuseShortwave(skyFactor, diffuse[m], state.reflectivityUnsteady[m]);
    case ShadingMethod::fixedPercentages:
      return fixedShadeShortwave(shadeFraction, diffuse[m], state.reflectivityUnsteady[m]);
    case ShadingMethod::unknown:
      reportWrongMethodology(kWrongShortwave);
      break;
  }
  return 0.0;
}

}  // namespace calvora
