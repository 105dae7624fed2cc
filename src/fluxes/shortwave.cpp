/*
 * Computes the direct and diffuse shortwave the water absorbs, per bank side, either for all nodes
 * at one fine step or for one unsteady node and step. Each entry point switches on the shading
 * method and ends in one of the same small formulas, so the two paths differ in their inputs and
 * not in their physics. Under heightsAndSkyView the all-node diffuse part reads sky view factors
 * from in.banks, and the shade widths also rely on angles held there, so in.banks must be filled
 * first.
 */
#include "fluxes/shortwave.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string_view>
#include <utility>

#include "fluxes/node_fluxes.h"
#include "fluxes/sky_view.h"
#include "model/grids.h"

namespace calvora {

namespace {

constexpr std::string_view kWrongShortwave = "Wrong shortwave radiation methodology!!";

// Direct shortwave of both bank sides for every node: the terrain cell, the sun's angles
// and what the shade takes from the sun are formed once per node for both.
void directShortwaveAllNodes(const SchemeInputs& in, const Series& direct, int32_t step, ShortwaveSides& out,
                             Reporter& reporter) {
  const int32_t nodeCount = in.grid.nodeCount;
  // Pairs each side with the series it writes, so one pass over the nodes can serve both.
  const std::pair<BankSide, Series*> sides[] = {{BankSide::first, &out.directSide1},
                                                {BankSide::second, &out.directSide2}};
  // Sizing and zeroing come before the switch, so an unknown method still leaves a full series of
  // zeros instead of the values of an earlier step.
  for (const auto& side : sides) side.second->assign(nodeCount, 0.0);
  switch (in.flux.shadingMethod) {
    case ShadingMethod::heightsAndSkyView: {
      const double reflectivity = in.forcing.surfaceReflectivity[step];
      const double altitude = in.forcing.solarAltitude[step];
      const double azimuth = in.forcing.solarAzimuth[step];
      const ShadeSettings settings{in.flux.shadowOffsetFactor, in.flux.extinctionPathLength};
      // The slope and aspect are placeholders here; the node loop sets them before sun is used.
      SunOnCell sun{altitude, azimuth, reflectivity, direct[step], 0.0, 0.0};
      // Filled by hand instead of through sunAngles so that the altitude terms, which depend on
      // the step alone, stay outside the loop. The fields must keep the same definitions as in
      // sunAngles, or this path and directShortwaveAtNode drift apart.
      SunAngles trig;
      trig.sinAltitude = std::sin(altitude);
      trig.cosAltitude = std::cos(altitude);
      trig.tanAltitude = std::tan(altitude);
      for (int32_t i = 0; i < nodeCount; ++i) {
        const TerrainCell cell = terrainCell(in.terrain, in.reach.morphology, i);
        sun.cellSlope = cell.slope;
        sun.cellAspect = cell.aspect;
        trig.sinSlope = std::sin(cell.slope);
        trig.cosSlope = std::cos(cell.slope);
        trig.cosAzimuthToAspect = std::cos(azimuth - cell.aspect);
        // The incidence and the sun over the channel do not depend on the bank, so both sides
        // share them; only the obstacles behind the shade width differ.
        const double incidence = incidenceFactor(trig);
        const SunOverChannel over = sunOverChannel(in.reach.shading.channelAzimuth[i], sun, trig, settings);
        for (const auto& side : sides) {
          const double shade = shadeWidthAtFineNode(in, side.first, i, over);
          (*side.second)[i] = shadedDirectShortwave(reflectivity, direct[step], incidence, shade,
                                                    in.reach.morphology.bottomWidth[i]);
        }
      }
      break;
    }
    case ShadingMethod::fixedPercentages: {
      const double reflectivity = in.forcing.surfaceReflectivity[step];
      for (const auto& side : sides) {
        // The fixed shade fraction is held per node and not per bank, so both sides receive equal
        // values.
        for (int32_t i = 0; i < nodeCount; ++i) {
          (*side.second)[i] =
              fixedShadeShortwave(in.reach.shading.fixedShadeFraction[i], direct[step], reflectivity);
        }
      }
      break;
    }
    case ShadingMethod::unknown:
      for (std::size_t k = 0; k < std::size(sides); ++k) reporter.line(kWrongShortwave);
      break;
  }
}

// skyView carries the bank side and is read only under heightsAndSkyView; with fixed percentages
// the two sides come out equal.
void diffuseShortwaveAllNodes(const SchemeInputs& in, const Series& skyView, Series& output,
                              const Series& diffuse, int32_t step, Reporter& reporter) {
  const int32_t nodeCount = in.grid.nodeCount;
  output.assign(nodeCount, 0.0);
  switch (in.flux.shadingMethod) {
    case ShadingMethod::heightsAndSkyView:
      for (int32_t i = 0; i < nodeCount; ++i) {
        output[i] =
            skyViewDiffuseShortwave(skyView[i], diffuse[step], in.forcing.surfaceReflectivity[step]);
      }
      break;
    case ShadingMethod::fixedPercentages:
      for (int32_t i = 0; i < nodeCount; ++i) {
        output[i] = fixedShadeShortwave(in.reach.shading.fixedShadeFraction[i], diffuse[step],
                                        in.forcing.surfaceReflectivity[step]);
      }
      break;
    case ShadingMethod::unknown:
      reporter.line(kWrongShortwave);
      break;
  }
}

}  // namespace

// On a level cell the first term vanishes and the result is the sine of the altitude, 0.5 for a
// sun at 30 degrees. A sun behind the slope makes the sum negative, which the maximum turns into
// 0.
double incidenceFactor(const SunAngles& t) {
  return std::max(0.0,
                  (t.cosAltitude * t.sinSlope) * t.cosAzimuthToAspect + t.sinAltitude * t.cosSlope);
}

double shadedDirectShortwave(double reflectivity, double direct, double incidence, double shade,
                             double width) {
  // Without this exit a shade wider than the water would make the last factor negative. A shade
  // equal to width passes the test and still gives 0.
  if (shade > width) return 0.0;
  // With reflectivity 0.1, direct 800, incidence 0.5 and a shade of 2 on a width of 8, this gives
  // 720 x 0.5 x 0.75 = 270.
  return (((1.0 - reflectivity) * direct) * incidence) * (1.0 - shade / width);
}

double fixedShadeShortwave(double shadeFraction, double radiation, double reflectivity) {
  // A shade fraction of 0.25, radiation of 400 and reflectivity of 0.1 give 300 x 0.9 = 270.
  return ((1.0 - shadeFraction) * radiation) * (1.0 - reflectivity);
}

double skyViewDiffuseShortwave(double skyView, double diffuse, double reflectivity) {
  return (skyView * diffuse) * (1.0 - reflectivity);
}

void computeDirectShortwaveBothSides(const SchemeInputs& in, const Series& direct, int32_t step,
                                     ShortwaveSides& sides, Reporter& reporter) {
  directShortwaveAllNodes(in, direct, step, sides, reporter);
}

void computeDiffuseShortwaveSide1(const SchemeInputs& in, const Series& diffuse, int32_t step,
                                  ShortwaveSides& sides, Reporter& reporter) {
  diffuseShortwaveAllNodes(in, in.banks.first.skyViewFactor, sides.diffuseSide1, diffuse, step, reporter);
}

void computeDiffuseShortwaveSide2(const SchemeInputs& in, const Series& diffuse, int32_t step,
                                  ShortwaveSides& sides, Reporter& reporter) {
  diffuseShortwaveAllNodes(in, in.banks.second.skyViewFactor, sides.diffuseSide2, diffuse, step, reporter);
}

double directShortwaveAtNode(const SchemeInputs& in, BankSide side, const Series& direct, double shadeFraction,
                             double surfaceWidth, int32_t m, int32_t u, Reporter& reporter) {
  switch (in.flux.shadingMethod) {
    case ShadingMethod::heightsAndSkyView: {
      // Terrain, channel direction and obstacles are held per fine node, so u is mapped first.
      // shadeWidthAtUnsteadyNode takes u itself and maps it with the same distance step; passing
      // it node would map twice.
      const int32_t node = fineNodeOfUnsteady(in.spacing.distanceStep, u);
      const TerrainCell cell = terrainCell(in.terrain, in.reach.morphology, node);
      const SunOnCell sun = unsteadySunOnCell(in, direct, m, cell);
      const SunAngles trig = sunAngles(sun);
      const ShadeSettings settings{in.flux.shadowOffsetFactor, in.flux.extinctionPathLength};
      const double incidence = incidenceFactor(trig);
      // surfaceWidth goes into both the shade and the absorbed share below; the two must use the
      // same width, or the ratio of shade to width loses its meaning.
      const double shade = shadeWidthAtUnsteadyNode(
          in, side, u, surfaceWidth, sunOverChannel(in.reach.shading.channelAzimuth[node], sun, trig, settings));
      return shadedDirectShortwave(in.unsteady->sun.surfaceReflectivity[m], direct[m], incidence, shade, surfaceWidth);
    }
    case ShadingMethod::fixedPercentages:
      // Side, surface width and u play no part here; the caller's shadeFraction alone carries the
      // shading.
      return fixedShadeShortwave(shadeFraction, direct[m], in.unsteady->sun.surfaceReflectivity[m]);
    case ShadingMethod::unknown:
      reporter.line(kWrongShortwave);
      break;
  }
  return 0.0;
}

// Only one of skyFactor and shadeFraction is read, depending on the shading method: the first
// under heightsAndSkyView, the second with fixed percentages.
double diffuseShortwaveAtNode(const SchemeInputs& in, const Series& diffuse, double skyFactor,
                              double shadeFraction, int32_t m, Reporter& reporter) {
  switch (in.flux.shadingMethod) {
    case ShadingMethod::heightsAndSkyView:
      return skyViewDiffuseShortwave(skyFactor, diffuse[m], in.unsteady->sun.surfaceReflectivity[m]);
    case ShadingMethod::fixedPercentages:
      return fixedShadeShortwave(shadeFraction, diffuse[m], in.unsteady->sun.surfaceReflectivity[m]);
    case ShadingMethod::unknown:
      reporter.line(kWrongShortwave);
      break;
  }
  return 0.0;
}

}  // namespace calvora
