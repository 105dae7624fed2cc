// The two grids of the solver: the fine grid (one node per unit of distance, one step
// per forcing row) and the unsteady grid (nodes distanceStep apart, steps of
// unsteadyTimeStep seconds), with the two mappings from unsteady to fine nodes.
#pragma once

#include <cstdint>

#include "base/series.h"
#include "model/model_state.h"
#include "model/setup_workspace.h"

namespace calvora {

// 1.0, 2.0, ..., count.
Series countingSeries(int32_t count);

// Fine node of every unsteady node, stepping by distanceStep - 1 and truncating at
// every step: 0, trunc(0 + d - 1), ... The set-up copies reach data with it.
IntSeries strideMapping(int32_t unsteadyNodeCount, double distanceStep);

// Fine node whose geometry unsteady node u uses in the explicit scheme's per-node
// fluxes: 0 for u = 0, else trunc(u * distanceStep - 1).
int32_t fineNodeOfUnsteady(double distanceStep, int32_t u);

// fineNodeOfUnsteady of every unsteady node. The groundwater temperature and the
// per-node fluxes of the explicit scheme use it.
IntSeries scaledMapping(int32_t unsteadyNodeCount, double distanceStep);

// The unsteady node that a tributary entering at fine node `node` (Inflow.dat) joins:
// trunc(node / distanceStep), which may lie outside the grid.
int32_t unsteadyNodeOfInflow(double node, double distanceStep);

// The unsteady nodes of nodeCount fine nodes, distanceStep apart:
// trunc(nodeCount / distanceStep + 1). Computed in double; the caller keeps it in the
// 32-bit range.
double unsteadyNodeCountFor(double nodeCount, double distanceStep);

// timeStepCount * 60, or trunc((60 / unsteadyTimeStep) * (timeStepCount * 60)) for a
// step below 60 seconds. Computed in double; the caller keeps it in the 32-bit range.
double unsteadyStepCountFor(int32_t timeStepCount, double unsteadyTimeStep);

// Announcement, fine-grid counts and indices, stepSeconds. Reads timeStepCount and
// nodeCount; writes state.timeStepCount, state.nodeCount, the workspace's
// timeStepIndices, nodeCoordinates and stepSeconds.
void buildFineGrid(ModelState& state, SetupWorkspace& setup);

// Reads distanceStep and unsteadyTimeStep; writes them and the unsteady step and node
// counts into the state, and both mappings into the workspace.
void computeUnsteadyCounts(ModelState& state, SetupWorkspace& setup);

// Writes the workspace's unsteadyStepIndices (1 .. unsteadyStepCount).
void buildUnsteadyStepIndices(const ModelState& state, SetupWorkspace& setup);

// Writes the workspace's unsteadyNodeDistances: i * distanceStep, element 0 = 1.0.
void buildUnsteadyNodeDistances(const ModelState& state, SetupWorkspace& setup);

}  // namespace calvora
