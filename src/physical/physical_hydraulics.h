// The discharge of the physical scheme's channel as the forcing gives it: at a node, the
// upstream discharge, the tributaries entering at or above the node and the groundwater
// accretion to it. The pre-run check asks it of every forcing row; the run routes the
// same inflows through the channel (physical/channel_routing.h).
#pragma once

#include <array>
#include <cstddef>

#include "physical/physical_reach.h"

namespace calvora {

// The discharge at node (m3/s) of the inflows at a time (hours since the start): the
// upstream discharge, the tributaries entering at or above the node, the groundwater
// accretion to it. Throws InputError naming the node and the forcing row (or the time,
// between rows) where it is not positive.
// sourcesAbove: the discharge of the sources file's sources at or above the node.
double nodeDischarge(const PhysicalReach& reach, double upstreamDischarge,
                     const std::array<double, 2>& tributaryDischarge, std::size_t node, double hour,
                     double sourcesAbove = 0.0);

inline constexpr double kGravity = 9.81;  // m/s2

}  // namespace calvora
