// What the set-up of the schemes 1 to 3 gives: the fine grid, the reach at its nodes, the
// forcing of its steps, the spacing of the unsteady grid and, for the explicit scheme,
// the unsteady grid itself. runSetup (setup.h) returns it; nothing changes it after.
#pragma once

#include <optional>

#include "model/fine_grid.h"
#include "model/forcing_series.h"
#include "model/reach_description.h"
#include "model/unsteady_grid.h"

namespace calvora {

struct ModelSetup {
  FineGrid grid;
  ReachDescription reach;
  ForcingSeries forcing;
  UnsteadySpacing unsteadySpacing;
  std::optional<UnsteadyGrid> unsteady;  // the explicit scheme only
};

}  // namespace calvora
