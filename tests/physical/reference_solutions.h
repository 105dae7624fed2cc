// Independent reference computations for the physical scheme's validation: Manning's
// normal depth of a trapezoid by bisection, Fischer's dispersion, the travel time of a
// parcel, the Ogata-Banks solution of advection with dispersion from a continuous source
// and the flow-weighted mixing of two streams. Nothing here calls the program's code.
#pragma once

#include <cmath>
#include <vector>

namespace calvora::testing {

constexpr double kWaterHeatCapacity = 4182000.0;  // rho c, J/(m3 K)
constexpr double kGravity = 9.81;                 // m/s2

// A trapezoid of bottom width b and side slope z (horizontal per vertical) at depth y.
struct TrapezoidFlow {
  double depth = 0.0, area = 0.0, wettedPerimeter = 0.0, topWidth = 0.0;
  double velocity = 0.0;  // discharge / area
};

inline TrapezoidFlow trapezoidAt(double bottomWidth, double sideSlope, double depth) {
  TrapezoidFlow f;
  f.depth = depth;
  f.area = (bottomWidth + sideSlope * depth) * depth;
  f.wettedPerimeter = bottomWidth + 2.0 * depth * std::sqrt(1.0 + sideSlope * sideSlope);
  f.topWidth = bottomWidth + 2.0 * sideSlope * depth;
  return f;
}

// Manning: Q = A (A/P)^(2/3) sqrt(S) / n.
inline double manningDischarge(double bottomWidth, double sideSlope, double slope, double roughness, double depth) {
  const TrapezoidFlow f = trapezoidAt(bottomWidth, sideSlope, depth);
  return f.area * std::pow(f.area / f.wettedPerimeter, 2.0 / 3.0) * std::sqrt(slope) / roughness;
}

// The roughness at which the trapezoid carries the reference discharge at the reference depth.
inline double fittedRoughness(double bottomWidth, double sideSlope, double slope, double referenceDepth,
                              double referenceDischarge) {
  return manningDischarge(bottomWidth, sideSlope, slope, 1.0, referenceDepth) / referenceDischarge;
}

// Normal depth by bisection: the discharge grows strictly with depth.
inline TrapezoidFlow normalFlow(double bottomWidth, double sideSlope, double slope, double roughness,
                                double discharge) {
  double low = 0.0, high = 1.0;
  while (manningDischarge(bottomWidth, sideSlope, slope, roughness, high) < discharge) high *= 2.0;
  for (int pass = 0; pass < 200 && high - low > 1e-15 * high; ++pass) {
    const double mid = 0.5 * (low + high);
    (manningDischarge(bottomWidth, sideSlope, slope, roughness, mid) < discharge ? low : high) = mid;
  }
  TrapezoidFlow f = trapezoidAt(bottomWidth, sideSlope, 0.5 * (low + high));
  f.velocity = discharge / f.area;
  return f;
}

// Fischer's longitudinal dispersion, 0.011 u^2 W^2 / (y u*), u* = sqrt(g y S), with y the
// flow depth.
inline double fischerDispersion(const TrapezoidFlow& f, double slope) {
  const double shearVelocity = std::sqrt(kGravity * f.depth * slope);
  return 0.011 * f.velocity * f.velocity * f.topWidth * f.topWidth / (f.depth * shearVelocity);
}

// Travel time from the first to the last node of velocities sampled one metre apart:
// the integral of dx / u by the trapezoid rule.
inline double travelTime(const std::vector<double>& velocityPerMetre) {
  double time = 0.0;
  for (std::size_t k = 0; k + 1 < velocityPerMetre.size(); ++k)
    time += 0.5 * (1.0 / velocityPerMetre[k] + 1.0 / velocityPerMetre[k + 1]);
  return time;
}

// exp(a) erfc(b) without overflow: for large b, erfc(b) = exp(-b^2) / (b sqrt(pi)) times
// the asymptotic series 1 - 1/(2b^2) + 3/(4b^4) - 15/(8b^6), whose truncation is below
// 1e-9 relative for b > 26, where erfc itself underflows.
inline double expTimesErfc(double a, double b) {
  if (b < 26.0) {
    const double e = std::erfc(b);
    if (e == 0.0) return 0.0;
    return std::exp(a + std::log(e));
  }
  const double s = 1.0 / (2.0 * b * b);
  const double series = 1.0 - s + 3.0 * s * s - 15.0 * s * s * s;
  return std::exp(a - b * b) / (b * std::sqrt(M_PI)) * series;
}

// Ogata-Banks: relative concentration at x (m) and t (s) > 0 in a semi-infinite channel
// with velocity u and dispersion D, initially 0, held at 1 at x = 0 from t = 0.
inline double ogataBanks(double x, double t, double u, double dispersion) {
  const double spread = 2.0 * std::sqrt(dispersion * t);
  return 0.5 * (std::erfc((x - u * t) / spread) + expTimesErfc(u * x / dispersion, (x + u * t) / spread));
}

// The temperature of two streams fully mixed.
inline double flowWeightedMean(double discharge1, double temperature1, double discharge2, double temperature2) {
  return (discharge1 * temperature1 + discharge2 * temperature2) / (discharge1 + discharge2);
}

}  // namespace calvora::testing
