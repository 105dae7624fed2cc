// The values behind a SchemeInputs, held mutable for tests that build a small reach by
// hand: fill the members a test needs, then hand in() to the operation under test.
#pragma once

#include "inputs/records.h"
#include "model/scheme_inputs.h"
#include "support/recording_reporter.h"

namespace calvora::testing {

struct SchemeModel {
  FineGrid grid;
  ReachDescription reach;
  ForcingSeries forcing;
  UnsteadySpacing spacing;
  UnsteadyGrid unsteady;
  BankViews banks;
  SilentReporter terrainMessages;  // the empty grid's two console messages
  TerrainGrid terrain{DemData{}, terrainMessages};
  FluxOptions flux;

  SchemeInputs in() const { return {grid, reach, forcing, spacing, &unsteady, banks, terrain, flux}; }
};

}  // namespace calvora::testing
