// Channel geometry, volumes and flows of the fine grid: the V-shaped section of every
// node from the bank angle and the Manning relation at the node's discharge, node
// volumes, face discharges and the groundwater inflow of every node. A node's
// discharge is the same at every step, so each of these is one value per node (face).
#pragma once

#include <optional>

#include "base/series.h"
#include "model/fine_grid.h"
#include "model/reach_description.h"
#include "model/run_settings.h"

namespace calvora {

// The angle of the banks of the V section with reference depth depth over a bottom
// width width: atan(depth / (width / 2)) in single precision.
float channelSideAngle(double referenceDepth, double bottomWidth);

// The section of every node at its discharge. The roughness comes from the reference
// discharge for the fine-grid schemes, is explicitRoughness for the explicit scheme and
// 0 otherwise. The trigonometry of the bank angle is single precision, widened to
// double for the formulas.
ChannelGeometry channelGeometry(const MorphologyAtNodes& morphology, const Series& discharge,
                                std::optional<Methodology> methodology, double explicitRoughness);

// Node volumes from the flow areas, face discharges (face f upstream of node f, the end
// faces extrapolated from the two end nodes), groundwater inflows and both flows
// multiplied by the 60 seconds of a fine step.
NodeFlows nodeFlows(const FineGrid& grid, const Series& discharge, const Series& flowArea);

}  // namespace calvora
