// The state of the unsteady flow that the explicit scheme routes and transports, owned
// by the scheme for its run and handed to the hydraulics explicitly: levels of discharge
// and temperature (level 0 the current step, level 1 the next), the section values of
// every unsteady node, the transport rates and which nodes run dry.
#pragma once

#include <cstdint>

#include "base/series.h"

namespace calvora {

struct UnsteadyFlow {
  // Sized for unsteadyNodeCount nodes, every value 0.
  explicit UnsteadyFlow(int32_t unsteadyNodeCount);

  Matrix routedDischarge;    // [level][unsteady node + 1], m3/s
  Matrix routedTemperature;  // [level][unsteady node + 1], degrees Celsius
  Matrix routedDepth, routedArea, routedVelocity;  // [unsteady node][level]
  Series routedPerimeter, routedHydraulicRadius;   // of the section last evaluated
  Series routedTopWidth, routedHydraulicDepth;     // water-surface width, area / width
  Series hyporheicDischarge;                       // exchanged with the bed, m3/s
  Series dispersionCoefficient;                    // of the predictor step
  Series predictorRate;                            // of the predictor step, degrees per second
  Matrix mixingCorrection;                         // [level][unsteady node + 1]
  IntSeries dryFlags;                              // 1 where the node ran dry
  Series routedTemperatureOut;                     // temperatures after the step
};

}  // namespace calvora
