/*
 * Computes the heat exchanged with the bed by two formulas, one for a whole grid at one step and
 * one for a single unsteady node. Both are positive when the bed is warmer than the water, so the
 * flux counts as a gain of the water.
 */
#include "fluxes/bed_conduction.h"

#include "fluxes/node_fluxes.h"
#include "model/grids.h"

namespace calvora {

double bedConduction(double waterTemperature, double bedTemperature, double distance,
                     double conductivity, double perimeter, double width) {
  // Water at 20, bed at 15, distance 0.5, conductivity 2, perimeter 6 and width 5 give -(10 * 2 *
  // 1.2) = -24, a loss.
  return -((((waterTemperature - bedTemperature) / distance) * conductivity) * (perimeter / width));
}

double bedConductionAtNode(double sedimentTemperature, double waterTemperature,
                           double hydraulicDepth, double conductivity) {
  // Half the hydraulic depth serves as the conduction distance, so the depth must not be zero.
  return (((sedimentTemperature - waterTemperature) / (hydraulicDepth * 0.5)) * conductivity) * 2.0;
}

void computeBedHeat(const SchemeInputs& in, const Series& wettedPerimeter, const Series& topWidth,
                    const Series& conductivities, const Series& waterTemperature,
                    const Series& bedTemperature, const Series& distances, int32_t step,
                    Series& bedHeat) {
  const int32_t nodeCount = in.grid.nodeCount;
  bedHeat.resize(nodeCount);
  for (int32_t i = 0; i < nodeCount; ++i) {
    // The bed temperature is indexed by step, so all nodes share one value; the other series are
    // indexed by node.
    bedHeat[i] = bedConduction(waterTemperature[i], bedTemperature[step], distances[i], conductivities[i],
                               wettedPerimeter[i], topWidth[i]);
  }
}

double bedHeatAtNode(const SchemeInputs& in, const Series& conductivities, const Series& bedTemperature, int32_t m,
                     int32_t u, double waterTemperature, double hydraulicDepth) {
  // Conductivities are stored per fine node, so u must be mapped before the lookup.
  const int32_t node = fineNodeOfUnsteady(in.spacing.distanceStep, u);
  return bedConductionAtNode(bedTemperature[m], waterTemperature, hydraulicDepth, conductivities[node]);
}

}  // namespace calvora
