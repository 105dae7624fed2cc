/*
 * Evaluates Manning's formula for a trapezoidal section in three directions: discharge from depth,
 * roughness from a known depth and discharge, and depth from discharge. The first two are closed
 * expressions built on the section geometry, while the depth is found by iterating on that same
 * expression.
 */
#include "physical/trapezoid.h"

#include <cmath>

namespace calvora {

WettedSection wettedSection(const Trapezoid& s, double depth) {
  WettedSection w;
  w.depth = depth;
  w.area = (s.bottomWidth + s.sideSlope * depth) * depth;
  w.wettedPerimeter = s.bottomWidth + 2.0 * depth * std::sqrt(1.0 + s.sideSlope * s.sideSlope);
  w.topWidth = s.bottomWidth + 2.0 * s.sideSlope * depth;
  return w;
}

double manningDischarge(const Trapezoid& s, double bedSlope, double roughness, double depth) {
  const WettedSection w = wettedSection(s, depth);
  return w.area * std::cbrt((w.area / w.wettedPerimeter) * (w.area / w.wettedPerimeter)) *
         std::sqrt(bedSlope) / roughness;
}

double fittedRoughness(const Trapezoid& s, double bedSlope, double referenceDepth, double referenceDischarge) {
  // Discharge is inversely proportional to roughness, so a discharge of 50 at roughness 1 against
  // a reference of 2000 gives 0.025.
  return manningDischarge(s, bedSlope, 1.0, referenceDepth) / referenceDischarge;
}

double normalDepth(const Trapezoid& s, double bedSlope, double roughness, double discharge) {
  // The conveyance grows strictly with depth, so the root is bracketed by [low, high].
  double low = 0.0;
  double high = 1.0;
  // Doubling leaves low at a depth that carries too little: for a root at 5, high runs 1, 2, 4, 8
  // and low ends at 4. The cap ends the search if the discharge is not reached.
  while (manningDischarge(s, bedSlope, roughness, high) < discharge && high < 1e12) {
    low = high;
    high *= 2.0;
  }
  const double perimeterGrowth = 2.0 * std::sqrt(1.0 + s.sideSlope * s.sideSlope);
  double depth = 0.5 * (low + high);
  for (int iteration = 0; iteration < 200; ++iteration) {
    const WettedSection w = wettedSection(s, depth);
    const double radius = w.area / w.wettedPerimeter;
    const double q = w.area * std::cbrt(radius * radius) * std::sqrt(bedSlope) / roughness;
    const double residual = q - discharge;
    if (residual == 0.0) return depth;
    (residual < 0.0 ? low : high) = depth;
    // dQ/dy = Q (5/3 W / A - 2/3 dP/dy / P)
    const double slope = q * ((5.0 / 3.0) * w.topWidth / w.area - (2.0 / 3.0) * perimeterGrowth / w.wettedPerimeter);
    double next = slope > 0.0 ? depth - residual / slope : 0.5 * (low + high);
    // Written as a negation so that a NaN step, which fails both comparisons, also falls back to
    // bisection.
    if (!(next > low && next < high)) next = 0.5 * (low + high);
    if (std::fabs(next - depth) <= 1e-15 * depth || high - low <= 4e-16 * high) return next;
    depth = next;
  }
  return depth;
}

}  // namespace calvora
