#include "physical/physical_hydraulics.h"

#include <cmath>
#include <cstddef>
#include <string>

#include "base/input_error.h"
#include "base/number_format.h"

namespace calvora {

double nodeDischarge(const PhysicalReach& reach, double upstreamDischarge,
                     const std::array<double, 2>& tributaryDischarge, std::size_t node, int32_t row,
                     double sourcesAbove) {
  double q = upstreamDischarge + reach.groundwaterAccretion[node];
  for (std::size_t j = 0; j < 2; ++j) {
    if (static_cast<std::size_t>(reach.tributaryNode[j]) <= node) q += tributaryDischarge[j];
  }
  if (sourcesAbove != 0.0) q += sourcesAbove;
  if (!(q > 0.0)) {
    throw InputError("The discharge at node " + std::to_string(node) + " in forcing row " + std::to_string(row + 1) +
                     " is " + numberText(q) +
                     " m3/s (Inflow.dat inflows 1 to 3, the growth of GW_Discharge.dat and the sources file); the "
                     "physical scheme "
                     "needs water flowing downstream at every node.");
  }
  return q;
}

RowHydraulics rowHydraulics(const PhysicalReach& reach, double upstreamDischarge,
                            const std::array<double, 2>& tributaryDischarge, int32_t row,
                            const Series& cellSources) {
  const auto n = static_cast<std::size_t>(reach.nodeCount);
  RowHydraulics h;
  for (Series* s : {&h.depth, &h.area, &h.topWidth, &h.wettedPerimeter, &h.velocity, &h.dispersion}) {
    s->resize(n);
  }
  double sourcesAbove = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    if (!cellSources.empty()) sourcesAbove += cellSources[i];
    const double q = nodeDischarge(reach, upstreamDischarge, tributaryDischarge, i, row, sourcesAbove);
    const double slope = reach.bedSlope[i];
    const double y = normalDepth(reach.section[i], slope, reach.roughness[i], q);
    const WettedSection w = wettedSection(reach.section[i], y);
    const double u = q / w.area;
    h.depth[i] = y;
    h.area[i] = w.area;
    h.topWidth[i] = w.topWidth;
    h.wettedPerimeter[i] = w.wettedPerimeter;
    h.velocity[i] = u;
    h.dispersion[i] = 0.011 * u * u * w.topWidth * w.topWidth / (y * std::sqrt(kGravity * y * slope));
  }
  return h;
}

}  // namespace calvora
