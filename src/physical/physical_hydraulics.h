// Quasi-steady hydraulics of one forcing row: the discharge of every node (inflow 1, the
// tributaries from their node down, the groundwater accretion), Manning's normal depth
// on its trapezoid, and what follows from it, including Fischer's longitudinal
// dispersion D = 0.011 u^2 W^2 / (y u*), u* = sqrt(g y S).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "base/series.h"
#include "physical/physical_reach.h"

namespace calvora {

struct RowHydraulics {
  Series depth, area, topWidth, wettedPerimeter, velocity;
  Series dispersion;  // m2/s
};

// The discharge at node (m3/s) of forcing row row: the upstream discharge, the
// tributaries entering at or above the node, the groundwater accretion to it. Throws
// InputError naming the node and forcing row where it is not positive.
// sourcesAbove: the discharge of the sources file's sources at or above the node.
double nodeDischarge(const PhysicalReach& reach, double upstreamDischarge,
                     const std::array<double, 2>& tributaryDischarge, std::size_t node, int32_t row,
                     double sourcesAbove = 0.0);

// Throws InputError naming the node and forcing row where the discharge is not positive.
// cellSources: the sources file's net discharge into each cell (empty: none).
RowHydraulics rowHydraulics(const PhysicalReach& reach, double upstreamDischarge,
                            const std::array<double, 2>& tributaryDischarge, int32_t row,
                            const Series& cellSources = {});

inline constexpr double kGravity = 9.81;  // m/s2

}  // namespace calvora
