// The sky a channel's water surface sees between its banks (the physical scheme): each
// bank's obstacles hide the sky up to the largest elevation angle of their tops seen
// from mid-channel, theta = atan(h / (d + W / 2)) in radians (h the top's height above
// the water surface, d its distance from the water's edge, W the top width); for a long
// straight channel the sky view factor is V = (cos theta1 + cos theta2) / 2. Bank and
// buildings are opaque; vegetation passes 1 - canopy density of the diffuse light from
// the part of the sky that it alone hides.
#pragma once

#include "fluxes/node_fluxes.h"

namespace calvora {

struct ChannelSkyView {
  double view = 1.0;          // V, 0 .. 1: the sky's share of the hemisphere the surface sees
  double diffuseShare = 1.0;  // the share of the sky's diffuse light that reaches the surface (>= view)
};

// The two banks of a node (heights and distances as beam_shade.h has them) with their
// canopy densities (0 .. 1), over a water surface of width topWidth (m).
ChannelSkyView channelSkyView(const BankObstacles& first, double firstDensity, const BankObstacles& second,
                              double secondDensity, double topWidth);

}  // namespace calvora
