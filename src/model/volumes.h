// Channel geometry, volumes and flows of the fine grid: the discharge of every node
// and step, the V-shaped section from the bank angle and the Manning relation, node
// volumes, face discharges and the groundwater inflow of every node.
#pragma once

#include "model/model_state.h"
#include "model/setup_workspace.h"

namespace calvora {

// workspace.dischargeMatrix[n][t] = nodeDischarge[n] for every step.
void buildDischargeMatrix(const ModelState& state, SetupWorkspace& setup);

// Reads methodologyCode (and explicitMethodRoughness for code 2). Writes the
// workspace's methodology, channelSideAngle (float) and roughnessCoefficient, and the
// state's flowDepth, topWidth, flowArea and wettedPerimeter. The trigonometry of the
// bank angle is single precision, widened to double for the formulas.
void computeChannelGeometry(ModelState& state, SetupWorkspace& setup);

// Writes the workspace's nodeVolume, faceDischarge (face f upstream of node f, the
// end faces extrapolated from the two end nodes), groundwaterInflow and both matrices
// multiplied by the 60 seconds of a fine step.
void computeVolumesAndFlows(const ModelState& state, SetupWorkspace& setup);

}  // namespace calvora
