// The fine grid of the schemes 1 to 3: nodeCount nodes one unit of distance apart (node
// k, 0-based, has coordinate k + 1) and one 60-second step per forcing row. Built once
// from the configuration by fineGrid (grids.h); read by every later set-up stage.
#pragma once

#include <cstdint>

#include "base/series.h"

namespace calvora {

struct FineGrid {
  int32_t timeStepCount = 0;
  int32_t nodeCount = 0;
  Series timeStepIndices;    // 1 .. timeStepCount
  Series nodeCoordinates;    // 1 .. nodeCount
  double stepSeconds = 0.0;  // the length of a step, always 60.0
};

}  // namespace calvora
