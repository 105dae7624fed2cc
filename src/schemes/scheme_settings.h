// Values the method choice reads once and hands to the scheme it dispatches to.
#pragma once

#include <cstdint>

namespace calvora {

struct SchemeSettings {
  int32_t startHour = 0;                 // hour of day of the first step
  double initialWaterTemperature = 0.0;  // degrees Celsius at every node, step 0
  int32_t stepsPerMinute = 0;            // trunc(60 / unsteadyTimeStep), explicit scheme
};

}  // namespace calvora
