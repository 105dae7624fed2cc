// What the legacy schemes (methodologies 1 to 3) and their flux operations read while
// they run, all of it fixed before the first step: the set-up's values, the view angles
// and sky view factors of both bank sides, the terrain grid and the flux settings. A
// view of values owned by the run driver; nothing here changes during a run.
#pragma once

#include "base/series.h"
#include "model/fine_grid.h"
#include "model/forcing_series.h"
#include "model/reach_description.h"
#include "model/run_settings.h"
#include "model/unsteady_grid.h"
#include "sun/terrain_grid.h"

namespace calvora {

// The configuration values the flux operations read in their inner loops, read once.
struct FluxOptions {
  ShadingMethod shadingMethod = ShadingMethod::unknown;
  SensibleHeatMethod sensibleHeatMethod = SensibleHeatMethod::unknown;
  double shadowOffsetFactor = 0.0;    // of the shade width
  double extinctionPathLength = 0.0;  // m, of the beam in the canopy
};

// The elevation angles (radians) of one bank side's vegetation, bank and buildings at
// every fine node, and the sky view factor they leave.
struct BankSideView {
  Series vegetationAngle, bankAngle, buildingAngle;
  Series skyViewFactor;
};

struct BankViews {
  BankSideView first, second;
};

struct SchemeInputs {
  const FineGrid& grid;
  const ReachDescription& reach;
  const ForcingSeries& forcing;
  const UnsteadySpacing& spacing;
  const UnsteadyGrid* unsteady;  // the explicit scheme's grid; null for the fine-grid schemes
  const BankViews& banks;
  const TerrainGrid& terrain;
  const FluxOptions& flux;
};

}  // namespace calvora
