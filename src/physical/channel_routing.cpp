#include "physical/channel_routing.h"

#include <cmath>

#include "physical/physical_hydraulics.h"
#include "physical/trapezoid.h"

namespace calvora {

namespace {

// Cell i of flow filled to a depth at which it holds area (the area itself is kept as
// given, so that the water the routing counts is the water the cell holds), with its
// Manning discharge, celerity, velocity and dispersion.
void fillCell(const PhysicalReach& reach, std::size_t i, double area, double depth, ChannelFlow& flow) {
  const Trapezoid& s = reach.section[i];
  const double slope = reach.bedSlope[i];
  const double perimeterGrowth = 2.0 * std::sqrt(1.0 + s.sideSlope * s.sideSlope);  // dP/dy
  const double perimeter = s.bottomWidth + depth * perimeterGrowth;
  const double topWidth = s.bottomWidth + 2.0 * s.sideSlope * depth;
  const double radius = area / perimeter;
  const double discharge = area * std::cbrt(radius * radius) * std::sqrt(slope) / reach.roughness[i];
  // Q = k A^(5/3) P^(-2/3): dQ/dA = Q (5 / (3 A) - 2 / 3 (dP/dA) / P), dP/dA = (dP/dy) / W.
  const double celerity =
      discharge * ((5.0 / 3.0) / area - (2.0 / 3.0) * perimeterGrowth / (topWidth * perimeter));
  const double velocity = discharge / area;
  flow.area[i] = area;
  flow.discharge[i] = discharge;
  flow.celerity[i] = celerity;
  flow.depth[i] = depth;
  flow.topWidth[i] = topWidth;
  flow.wettedPerimeter[i] = perimeter;
  flow.velocity[i] = velocity;
  flow.dispersion[i] =
      0.011 * velocity * velocity * topWidth * topWidth / (depth * std::sqrt(kGravity * depth * slope));
}

// The depth at which a trapezoid holds an area: the positive root of z y^2 + b y = A,
// written so that it stays exact for z = 0.
double depthOfArea(const Trapezoid& s, double area) {
  return 2.0 * area / (s.bottomWidth + std::sqrt(s.bottomWidth * s.bottomWidth + 4.0 * s.sideSlope * area));
}

void sizeFor(std::size_t n, ChannelFlow& flow) {
  for (Series* s : {&flow.area, &flow.discharge, &flow.celerity, &flow.depth, &flow.topWidth, &flow.wettedPerimeter,
                    &flow.velocity, &flow.dispersion}) {
    s->resize(n);
  }
}

}  // namespace

ChannelFlow steadyChannelFlow(const PhysicalReach& reach, const Series& discharge) {
  const auto n = static_cast<std::size_t>(reach.nodeCount);
  ChannelFlow flow;
  sizeFor(n, flow);
  for (std::size_t i = 0; i < n; ++i) {
    const double y = normalDepth(reach.section[i], reach.bedSlope[i], reach.roughness[i], discharge[i]);
    fillCell(reach, i, wettedSection(reach.section[i], y).area, y, flow);
    // The cell discharges what reaches it, exactly: the normal depth is that discharge's.
    flow.discharge[i] = discharge[i];
    flow.velocity[i] = discharge[i] / flow.area[i];
  }
  return flow;
}

RoutingStep routeChannelFlow(const PhysicalReach& reach, const RoutingInflow& inflow, double dt, ChannelFlow& flow) {
  const auto n = static_cast<std::size_t>(reach.nodeCount);
  const double storage = reach.nodeLength / dt;  // dx / dt, m/s
  double face = inflow.upstream;
  for (std::size_t i = 0; i < n; ++i) {
    const double arriving = face + inflow.lateral[i];
    const double start = flow.area[i];
    double area = start;
    // Newton's method on g(A) = dx/dt (A - A_start) + Q(A) - I, increasing in A and
    // convex on any channel not hundreds of times deeper than wide (there Q is linear in
    // A to 1e-7): from the step's start it reaches the root in one step or passes it
    // once, then closes in from above, every iterate positive while the root is. At most
    // 50 iterations; the water balance below holds whatever the last one reached.
    for (int iteration = 0; iteration < 50 && flow.discharge[i] != arriving; ++iteration) {
      const double residual = (area - start) * storage + (flow.discharge[i] - arriving);
      if (iteration > 0 && std::fabs(residual) <= 1e-10 * std::fabs(arriving)) break;
      const double next = area - residual / (storage + flow.celerity[i]);
      if (!(next > 0.0)) return RoutingStep{face, i};
      if (next == area) break;
      area = next;
      fillCell(reach, i, area, depthOfArea(reach.section[i], area), flow);
    }
    // What leaves is what arrived less what the cell kept.
    face = arriving - (area - start) * storage;
    if (!(face > 0.0)) return RoutingStep{face, i};
  }
  return RoutingStep{face, std::nullopt};
}

}  // namespace calvora
