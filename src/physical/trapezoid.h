// The trapezoidal channel section of the physical scheme and Manning's normal depth on
// it. Lengths in metres, discharges in m3/s; sideSlope is horizontal per vertical.
#pragma once

namespace calvora {

struct Trapezoid {
  double bottomWidth = 0.0;
  double sideSlope = 0.0;
};

// The section filled to a depth.
struct WettedSection {
  double depth = 0.0;
  double area = 0.0;             // (b + z y) y
  double wettedPerimeter = 0.0;  // b + 2 y sqrt(1 + z^2)
  double topWidth = 0.0;         // b + 2 z y
};

WettedSection wettedSection(const Trapezoid& section, double depth);

// Manning's discharge A (A / P)^(2/3) sqrt(S) / n at a depth.
double manningDischarge(const Trapezoid& section, double bedSlope, double roughness, double depth);

// The roughness n with which the section carries referenceDischarge at referenceDepth.
double fittedRoughness(const Trapezoid& section, double bedSlope, double referenceDepth,
                       double referenceDischarge);

// Manning's normal depth for a positive discharge on a section of positive area at any
// positive depth (b >= 0, z >= 0, b + z > 0), S > 0, n > 0: Newton's method inside a
// bracket that every step narrows, with bisection where a Newton step would leave it.
// Converges for every such input, to the last few bits.
double normalDepth(const Trapezoid& section, double bedSlope, double roughness, double discharge);

}  // namespace calvora
