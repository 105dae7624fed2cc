// Channel geometry, volumes and flows of the fine grid: the V-shaped section of every
// node from the bank angle and the Manning relation at the node's discharge, node
// volumes, face discharges and the groundwater inflow of every node. A node's
// discharge is the same at every step, so each of these is one value per node (face).
#pragma once

#include "model/model_state.h"
#include "model/setup_workspace.h"

namespace calvora {

// Parses methodologyCode (and reads explicitMethodRoughness for the explicit scheme). Writes the
// workspace's methodology, channelSideAngle (float) and roughnessCoefficient, and the
// state's flowDepth, topWidth, flowArea and wettedPerimeter. The trigonometry of the
// bank angle is single precision, widened to double for the formulas.
void computeChannelGeometry(ModelState& state, SetupWorkspace& setup);

// Writes the workspace's nodeVolume, faceDischarge (face f upstream of node f, the
// end faces extrapolated from the two end nodes), groundwaterInflow and both flows
// multiplied by the 60 seconds of a fine step.
void computeVolumesAndFlows(const ModelState& state, SetupWorkspace& setup);

}  // namespace calvora
