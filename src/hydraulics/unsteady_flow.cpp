/*
 * Builds the routing and transport state with zeros throughout, so that the first step reads
 * defined values.
 */
#include "hydraulics/unsteady_flow.h"

namespace calvora {

UnsteadyFlow::UnsteadyFlow(int32_t unsteadyNodeCount) {
  const std::size_t nodes = static_cast<std::size_t>(unsteadyNodeCount);
  routedDischarge.assign(2, Series(nodes + 1, 0.0));
  routedTemperature.assign(2, Series(nodes + 1, 0.0));
  // The node comes first and the level second here, the reverse of the discharge and temperature
  // matrices above.
  routedDepth.assign(nodes, Series(2, 0.0));
  routedArea.assign(nodes, Series(2, 0.0));
  routedVelocity.assign(nodes, Series(2, 0.0));
  for (Series* series : {&routedPerimeter, &routedHydraulicRadius, &routedTopWidth, &routedHydraulicDepth,
                         &hyporheicDischarge, &dispersionCoefficient, &predictorRate,
                         &routedTemperatureOut}) {
    series->assign(nodes, 0.0);
  }
  mixingCorrection.assign(2, Series(nodes + 1, 0.0));
  dryFlags.assign(nodes, 0);
}

}  // namespace calvora
