#include "fluxes/shortwave.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "fluxes/node_fluxes.h"
#include "fluxes/sky_view.h"

namespace calvora {

namespace {

constexpr std::string_view kWrongShortwave = "Wrong shortwave radiation methodology!!";

void directShortwaveAllNodes(ModelState& state, BankSide side, Series& output, const Series& direct,
                             int32_t step) {
  const int32_t nodeCount = state.nodeCount;
  output.assign(nodeCount, 0.0);
  switch (state.shadingMethod) {
    case 1: {
      const double reflectivity = state.surfaceReflectivity[step];
      const double altitude = state.solarAltitude[step];
      const double azimuth = state.solarAzimuth[step];
      for (int32_t i = 0; i < nodeCount; ++i) {
        lookUpTerrainCell(state, i);
        const double incidence =
            incidenceFactor(altitude, azimuth, state.cellSlope, state.cellAspect);
        const double shade = shadeWidthAtFineNode(state, side, direct, i, step);
        output[i] = shadedDirectShortwave(reflectivity, direct[step], incidence, shade,
                                          state.bottomWidth[i]);
      }
      break;
    }
    case 2: {
      const double reflectivity = state.surfaceReflectivity[step];
      for (int32_t i = 0; i < nodeCount; ++i) {
        output[i] = fixedShadeShortwave(state.shadingPercentCol3[i], direct[step], reflectivity);
      }
      break;
    }
    default:
      reportWrongMethodology(kWrongShortwave);
      break;
  }
}

void diffuseShortwaveAllNodes(ModelState& state, const Series& skyView, Series& output,
                              const Series& diffuse, int32_t step) {
  const int32_t nodeCount = state.nodeCount;
  output.assign(nodeCount, 0.0);
  switch (state.shadingMethod) {
    case 1:
      for (int32_t i = 0; i < nodeCount; ++i) {
        output[i] =
            skyViewDiffuseShortwave(skyView[i], diffuse[step], state.surfaceReflectivity[step]);
      }
      break;
    case 2:
      for (int32_t i = 0; i < nodeCount; ++i) {
        output[i] = fixedShadeShortwave(state.shadingPercentCol3[i], diffuse[step],
                                        state.surfaceReflectivity[step]);
      }
      break;
    default:
      reportWrongMethodology(kWrongShortwave);
      break;
  }
}

void directShortwaveOneNode(ModelState& state, BankSide side, double& output, const Series& direct,
                            int32_t m, int32_t u) {
  output = 0.0;
  switch (state.shadingMethod) {
    case 1: {
      lookUpTerrainCell(state, fineNodeOfUnsteady(state.distanceStep, u));
      const double incidence =
          incidenceFactor(state.solarAltitudeUnsteady[m], state.solarAzimuthUnsteady[m],
                          state.cellSlope, state.cellAspect);
      const double shade = shadeWidthAtUnsteadyNode(state, side, direct, u, m);
      output = shadedDirectShortwave(state.reflectivityUnsteady[m], direct[m], incidence, shade,
                                     state.routedTopWidth[u]);
      break;
    }
    case 2:
      output = fixedShadeShortwave(state.unsteadyShadeFraction[u], direct[m],
                                   state.reflectivityUnsteady[m]);
      break;
    default:
      reportWrongMethodology(kWrongShortwave);
      break;
  }
}

void diffuseShortwaveOneNode(ModelState& state, const Series& skyFactor, double& output,
                             const Series& diffuse, int32_t m, int32_t u) {
  output = 0.0;
  switch (state.shadingMethod) {
    case 1:
      output = skyViewDiffuseShortwave(skyFactor[u], diffuse[m], state.reflectivityUnsteady[m]);
      break;
    case 2:
      output = fixedShadeShortwave(state.unsteadyShadeFraction[u], diffuse[m],
                                   state.reflectivityUnsteady[m]);
      break;
    default:
      reportWrongMethodology(kWrongShortwave);
      break;
  }
}

}  // namespace

double incidenceFactor(double altitude, double azimuth, double cellSlope, double cellAspect) {
  return std::max(0.0, (std::cos(altitude) * std::sin(cellSlope)) * std::cos(azimuth - cellAspect) +
                           std::sin(altitude) * std::cos(cellSlope));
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
  directShortwaveAllNodes(state, BankSide::first, state.directShortwaveSide1, direct, step);
}

void computeDirectShortwaveSide2(ModelState& state, const Series& direct, int32_t step) {
  directShortwaveAllNodes(state, BankSide::second, state.directShortwaveSide2, direct, step);
}

void computeDiffuseShortwaveSide1(ModelState& state, const Series& diffuse, int32_t step) {
  diffuseShortwaveAllNodes(state, state.skyViewFactor1, state.diffuseShortwaveSide1, diffuse, step);
}

void computeDiffuseShortwaveSide2(ModelState& state, const Series& diffuse, int32_t step) {
  diffuseShortwaveAllNodes(state, state.skyViewFactor2, state.diffuseShortwaveSide2, diffuse, step);
}

void computeDirectShortwaveAtNode1(ModelState& state, const Series& direct, int32_t m, int32_t u) {
  directShortwaveOneNode(state, BankSide::first, state.unsteadyDirectSide1, direct, m, u);
}

void computeDirectShortwaveAtNode2(ModelState& state, const Series& direct, int32_t m, int32_t u) {
  directShortwaveOneNode(state, BankSide::second, state.unsteadyDirectSide2, direct, m, u);
}

void computeDiffuseShortwaveAtNode1(ModelState& state, const Series& diffuse, int32_t m,
                                    int32_t u) {
  diffuseShortwaveOneNode(state, state.unsteadySkyFactor1, state.unsteadyDiffuseSide1, diffuse, m,
                          u);
}

void computeDiffuseShortwaveAtNode2(ModelState& state, const Series& diffuse, int32_t m,
                                    int32_t u) {
  diffuseShortwaveOneNode(state, state.unsteadySkyFactor2, state.unsteadyDiffuseSide2, diffuse, m,
                          u);
}

}  // namespace calvora
