// Placeholder until the method choice lands: the set-up runs, no scheme.
#include "model/setup.h"
#include "schemes/solver.h"

namespace calvora {

void runSolver(ModelState& state) {
  SetupWorkspace setup;
  runSetup(state, setup);
}

}  // namespace calvora
