// The two grids of the solver: the fine grid (one node per unit of distance, one step
// per forcing row) and the unsteady grid (nodes distanceStep apart, steps of
// unsteadyTimeStep seconds), with the two mappings from unsteady to fine nodes. Every
// count is computed here once; the pre-run checks call the same functions.
#pragma once

#include <cstdint>

#include "base/reporter.h"
#include "base/series.h"
#include "markup/config_file.h"
#include "model/fine_grid.h"
#include "model/unsteady_grid.h"

namespace calvora {

// 1.0, 2.0, ..., count.
Series countingSeries(int32_t count);

// The fine nodes of the configuration: its node count truncated toward zero.
int32_t fineNodeCount(const ConfigFile& config);

// The coordinate of fine node node (0-based): node + 1.
inline double fineNodeCoordinate(int32_t node) { return static_cast<double>(node) + 1.0; }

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

// The fine grid of the configuration's node and time step counts.
FineGrid fineGrid(const ConfigFile& config);

// fineGrid with the set-up's opening lines ("Starting the Calvora calculations...",
// "Calculating time steps and nodes...", "...done!").
FineGrid buildFineGrid(const ConfigFile& config, Reporter& reporter);

// The configuration's distanceStep and unsteadyTimeStep, the unsteady step and node
// counts of a fine grid of nodeCount nodes and timeStepCount steps, and both mappings.
UnsteadySpacing unsteadySpacing(const ConfigFile& config, int32_t nodeCount, int32_t timeStepCount);

// i * distanceStep of every unsteady node, element 0 = 1.0.
Series unsteadyNodeDistances(const UnsteadySpacing& spacing);

}  // namespace calvora
