/*
 * Turns bank, vegetation and building dimensions into view angles, sky view factors and the width
 * of the shade on the water. bankViews does the part that depends on geometry alone, for all fine
 * nodes at once. The shade functions then combine such angles, read from in.banks, with the sun of
 * one step, so in.banks must be filled before them. sunOverChannel holds what both banks share,
 * and shadeWidth adds the obstacles of one bank.
 */
#include "fluxes/sky_view.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "fluxes/node_fluxes.h"
#include "model/grids.h"

namespace calvora {

namespace {

// The obstacles and view angles of one bank side at every fine node.
struct BankSideAtNodes {
  // The members refer to series owned by the scheme inputs, so an instance must not outlive them.
  const BankObstacleSeries& obstacles;
  const Series& vegetationAngle;
  const Series& bankAngle;
  const Series& buildingAngle;
};

// Obstacles and angles have to come from the same bank, because shadeWidth uses the angles to
// decide which obstacle height applies.
BankSideAtNodes bankSideAtNodes(const SchemeInputs& in, BankSide side) {
  if (side == BankSide::first) {
    const BankSideView& view = in.banks.first;
    return {in.reach.shading.firstBank, view.vegetationAngle, view.bankAngle, view.buildingAngle};
  }
  const BankSideView& view = in.banks.second;
  return {in.reach.shading.secondBank, view.vegetationAngle, view.bankAngle, view.buildingAngle};
}

BankAngles anglesAt(const BankSideAtNodes& side, int32_t node) {
  return {side.vegetationAngle[node], side.bankAngle[node], side.buildingAngle[node]};
}

BankSideView bankSideView(const BankObstacleSeries& obstacles, int32_t nodeCount) {
  BankSideView view;
  view.vegetationAngle.assign(nodeCount, 0.0);
  view.bankAngle.assign(nodeCount, 0.0);
  view.buildingAngle.assign(nodeCount, 0.0);
  view.skyViewFactor.assign(nodeCount, 0.0);
  for (int32_t i = 0; i < nodeCount; ++i) {
    const BankAngles angles = bankViewAngles(bankObstaclesAt(obstacles, static_cast<std::size_t>(i)));
    view.vegetationAngle[i] = angles.vegetation;
    view.bankAngle[i] = angles.bank;
    view.buildingAngle[i] = angles.building;
    view.skyViewFactor[i] = skyViewFactor(angles);
  }
  return view;
}

ShadeSettings shadeSettings(const SchemeInputs& in) {
  return {in.flux.shadowOffsetFactor, in.flux.extinctionPathLength};
}

}  // namespace

// Each distance is tested before the division, and a zero leaves its angle at 0. With bank height
// 2, vegetation 3, bank distance 4 and vegetation distance 5, the vegetation angle is atan(5 / 5)
// = 0.785 and the bank angle atan(2 / 4) = 0.464.
BankAngles bankViewAngles(const BankObstacles& o) {
  BankAngles angles;
  const double outer = std::max(o.bankDistance, o.vegetationDistance);
  if (outer != 0.0) angles.vegetation = std::atan((o.bankHeight + o.vegetationHeight) / outer);
  const double inner = std::min(o.bankDistance, o.vegetationDistance);
  if (inner != 0.0) angles.bank = std::atan(o.bankHeight / inner);
  const double buildings = std::max(o.bankDistance, o.buildingDistance);
  if (buildings != 0.0) angles.building = std::atan((o.bankHeight + o.buildingHeight) / buildings);
  return angles;
}

double skyViewFactor(const BankAngles& a) {
  const double theta = std::max(a.building, std::max(a.bank, a.vegetation));
  return (180.0 - 2.0 * theta) / 180.0;
}

SunAngles sunAngles(const SunOnCell& sun) {
  return {std::sin(sun.altitude),  std::cos(sun.altitude),  std::tan(sun.altitude),
          std::sin(sun.cellSlope), std::cos(sun.cellSlope), std::cos(sun.azimuth - sun.cellAspect)};
}

SunOverChannel sunOverChannel(double channelAzimuth, const SunOnCell& sun, const SunAngles& trig,
                              const ShadeSettings& settings) {
  SunOverChannel over;
  over.acrossChannel = std::sin(sun.azimuth - channelAzimuth);
  over.sunUp = sun.altitude != 0.0;
  // The test avoids dividing by a zero tangent. With the sun square to the channel at 45 degrees
  // the value is 1, so an obstacle 5 high casts a shadow 5 long.
  if (over.sunUp) over.shadowPerHeight = std::fabs(over.acrossChannel / trig.tanAltitude);

  const double beam = (1.0 - sun.reflectivity) * sun.direct;
  const double onCell = (trig.cosAzimuthToAspect * (trig.sinSlope * trig.cosAltitude) +
                         trig.cosSlope * trig.sinAltitude) *
                        beam;
  // The logarithm needs a positive ratio; without beam, or with the sun behind the cell,
  // extinction stays 0. The beam cancels out of the ratio, leaving the cosine of incidence: 0.5
  // with a path length of 2 gives 0.693 / 2 = 0.347.
  if (!(beam <= 0.0 || onCell <= 0.0)) {
    over.extinction = -(std::log(onCell / beam) / settings.extinctionPathLength);
  }
  over.crossingFactor = std::fabs(over.acrossChannel) * trig.cosAltitude;
  return over;
}

double shadeWidth(const BankObstacles& o, const BankAngles& a, double width,
                  const SunOverChannel& sun, const ShadeSettings& settings) {
  const double theta = std::max(a.bank, std::max(a.building, a.vegetation));
  double obstacleHeight = o.bankHeight;
  // theta is a copy of one of the three angles, so exact comparison works. On a tie vegetation is
  // taken before buildings, and buildings before the bank.
  if (a.vegetation == theta) {
    obstacleHeight = o.bankHeight + o.vegetationHeight;
  } else if (a.building == theta) {
    obstacleHeight = o.bankHeight + o.buildingHeight;
  }

  double shadowLength = 0.0;
  double beyondBank = -(o.bankHeight + width);  // D1
  double beyondBottom = -width;                 // G
  if (sun.sunUp) {
    const double s = sun.shadowPerHeight;
    shadowLength = s * obstacleHeight;
    beyondBank = s * obstacleHeight - (o.bankHeight + width);
    beyondBottom = s * obstacleHeight - width;
  }

  // With factor 0.5, width 8, vegetation height 10 and distance 0.4, the offset is 0.5 x min(8,
  // 0.6) = 0.3.
  const double offset = settings.shadowOffsetFactor *
                        std::min(width, 0.1 * o.vegetationHeight - o.vegetationDistance);

  // Vegetation must be strictly the largest angle to count as canopy; a tie is treated as opaque,
  // with no light passing through.
  if (!(a.vegetation > std::max(a.bank, a.building))) {
    return (shadowLength - o.buildingDistance) - offset;
  }

  // The canopy dominates: light passes it along a path of length P. With the sun along
  // the channel (l = 0) the path is taken as 0.
  const double l = sun.crossingFactor;
  const double c = o.canopyLength;
  const double d1 = beyondBank;
  const double g = beyondBottom;
  double path = 0.0;
  // The cases amount to limiting d1 and g to the range 0 to c, averaging them and dividing by l.
  // For d1 = 2, g = 6, c = 4 and l = 0.5 the path is ((2 + 4) x 0.5) / 0.5 = 6. The order of the
  // tests relies on g being at least d1, which holds for a bank height of 0 or more.
  if (l != 0.0) {
    if (d1 <= 0.0) {
      if (g <= 0.0) {
        path = 0.0;
      } else if (g <= c) {
        path = (g * 0.5) / l;
      } else {
        path = (c * 0.5) / l;
      }
    } else if (g <= c) {
      path = ((g + d1) * 0.5) / l;
    } else if (d1 <= c) {
      path = ((d1 + c) * 0.5) / l;
    } else {
      path = c / l;
    }
  }

  // The shadow ends before it covers the vegetation distance, so nothing is shaded.
  if (o.vegetationDistance > shadowLength) return 0.0;
  // A path of 6 and the extinction 0.347 let exp(-2.08) = 0.125 of the light through, so 0.875 of
  // the width counts as shade. A path or extinction of 0 gives no shade at all.
  return (1.0 - std::exp(-(path * sun.extinction))) *
         ((shadowLength - o.vegetationDistance) - offset);
}

double shadeWidthAtFineNode(const SchemeInputs& in, BankSide side, int32_t node,
                            const SunOverChannel& sun) {
  const BankSideAtNodes columns = bankSideAtNodes(in, side);
  return shadeWidth(bankObstaclesAt(columns.obstacles, static_cast<std::size_t>(node)), anglesAt(columns, node), in.reach.morphology.bottomWidth[node],
                    sun, shadeSettings(in));
}

// Obstacles and angles come from the fine node, but the width is the caller's, since the water
// surface changes with the unsteady step.
double shadeWidthAtUnsteadyNode(const SchemeInputs& in, BankSide side, int32_t u, double surfaceWidth,
                                const SunOverChannel& sun) {
  const BankSideAtNodes columns = bankSideAtNodes(in, side);
  const int32_t node = fineNodeOfUnsteady(in.spacing.distanceStep, u);
  return shadeWidth(bankObstaclesAt(columns.obstacles, static_cast<std::size_t>(node)), anglesAt(columns, node), surfaceWidth, sun, shadeSettings(in));
}

SunOnCell unsteadySunOnCell(const SchemeInputs& in, const Series& direct, int32_t m, const TerrainCell& cell) {
  return SunOnCell{in.unsteady->sun.solarAltitude[m],
                   in.unsteady->sun.solarAzimuth[m],
                   in.unsteady->sun.surfaceReflectivity[m],
                   direct[m],
                   cell.slope,
                   cell.aspect};
}

BankViews bankViews(const ShadingAtNodes& shading, int32_t nodeCount) {
  return {bankSideView(shading.firstBank, nodeCount), bankSideView(shading.secondBank, nodeCount)};
}

// One flat index serves slope and aspect, so both series must share the same cell layout.
TerrainCell terrainCell(const TerrainGrid& terrain, const MorphologyAtNodes& morphology, int32_t node) {
  const std::size_t cell = terrainCellIndex(morphology.terrainRow[node], morphology.terrainColumn[node],
                                            terrain.rowCount, terrain.columnCount)
                               .value();  // inside the grid: checked before the run
  return TerrainCell{terrain.slope[cell], terrain.aspect[cell]};
}

}  // namespace calvora
