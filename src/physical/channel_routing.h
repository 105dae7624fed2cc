// The flow of the physical scheme's channel and its routing through the reach as a
// kinematic wave. Each cell discharges Manning's flow of its area on its trapezoid,
// Q_i = Q(A_i), and stores what enters less what leaves,
//   dx dA_i/dt = F_{i-1} + q_i - F_i
// (F_{i-1} the discharge through its upstream face, q_i its lateral inflow: tributaries,
// sources, groundwater; negative where water is taken). A step of length dt is backward
// Euler, swept from the upstream cell down so that every cell takes the step's outflow of
// the cell above as it enters:
//   dx/dt (A_i' - A_i) + Q(A_i') = I_i,   I_i = F_{i-1} + q_i,   F_i = I_i - dx/dt (A_i' - A_i),
// solved in each cell by Newton's method to a residual of 1e-10 of I_i (one or two
// iterations for the changes of a minute). It is stable for every step and cell length,
// and a rise or fall never overshoots: A_i' lies between the areas of Q = Q(A_i) and
// Q = I_i, and F_i is positive wherever I_i and the root are. The water balance
// dx (A_i' - A_i) = dt (I_i - F_i) holds to rounding. A cell whose inflow equals its
// discharge keeps its state to the bit, so a steady flow stays the steady flow. The
// scheme's own error spreads a wave as a dispersion of about c dx / 2 + c^2 dt / 2 would.
#pragma once

#include <cstddef>
#include <optional>

#include "base/series.h"
#include "physical/physical_reach.h"

namespace calvora {

// The hydraulics of every cell at an instant.
struct ChannelFlow {
  Series area;             // m2
  Series discharge;        // m3/s: the cell's Manning discharge, Q(area)
  Series celerity;         // m/s: dQ/dA, the speed of a small flood wave
  Series depth, topWidth, wettedPerimeter;  // m
  Series velocity;         // m/s: discharge / area
  Series dispersion;       // m2/s: Fischer's 0.011 u^2 W^2 / (y u*), u* = sqrt(g y S)
};

// The flow at which every cell discharges what reaches it: cell i carries discharge[i]
// (positive) at Manning's normal depth.
ChannelFlow steadyChannelFlow(const PhysicalReach& reach, const Series& discharge);

// What enters the cells over one routing step, held over the step.
struct RoutingInflow {
  double upstream = 0.0;  // m3/s through face 0
  const Series& lateral;  // m3/s into each cell
};

// What one routing step gives besides the new state.
struct RoutingStep {
  double outflow = 0.0;  // m3/s through the last cell's downstream face over the step
  // The first cell whose area or outflow would not stay positive (more water taken than
  // arrives there); the flow is then unusable.
  std::optional<std::size_t> dryCell;
};

// One step of dt seconds: flow holds the state at the step's start and receives the
// state at its end.
RoutingStep routeChannelFlow(const PhysicalReach& reach, const RoutingInflow& inflow, double dt, ChannelFlow& flow);

}  // namespace calvora
