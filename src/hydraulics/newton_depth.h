// The normal depth of a trapezoidal channel section from Manning's relation, found by
// a Newton iteration with a numerical derivative. The steady initial flow and the
// unsteady routing share it; they differ in tolerance and in the restart depth.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "base/input_error.h"

namespace calvora {

// Section of bottom width W and side slope Z at depth y.
inline double sectionArea(double bottomWidth, double sideSlope, double depth) {
  return (sideSlope * depth + bottomWidth) * depth;
}

// Wetted perimeter; a value that is not positive becomes 1e-5.
double sectionPerimeter(double bottomWidth, double sideSlope, double depth);

struct NewtonSettings {
  double tolerance;                   // the iteration ends when |step| < tolerance
  double (*restartDepth)(int draw);   // depth from a draw in 0 .. 32767
  std::chrono::duration<double> restartTimeLimit = std::chrono::seconds(30);
};

// Restart depths 0, 10, .., 9990 (steady flow) and 0.1 .. 0.2 (unsteady routing).
double steadyRestartDepth(int draw);
double unsteadyRestartDepth(int draw);

inline constexpr NewtonSettings steadyNewtonSettings{0.001, steadyRestartDepth};
inline constexpr NewtonSettings unsteadyNewtonSettings{0.0001, unsteadyRestartDepth};

// The refusal of a depth the iteration cannot find: an InputError that keeps the unsteady
// node and step, so that the run can name the input lines behind them.
class DepthRefusal : public InputError {
 public:
  DepthRefusal(const std::string& message, int32_t node, int32_t step)
      : InputError(message), node(node), step(step) {}
  int32_t node;
  int32_t step;
};

// Where the iteration runs, for the message of a run it refuses.
struct DepthSite {
  const char* stage;  // "steady initial flow" or "unsteady flow routing"
  int32_t node;       // unsteady node
  int32_t step;       // unsteady step
  double discharge;   // m3/s
};

struct NormalDepth {
  double depth;
  // Area, perimeter and hydraulic radius of the last evaluation: at the depth before
  // the final update plus 0.01.
  double area;
  double perimeter;
  double hydraulicRadius;
};

// Solves A(y) * R(y)^(2/3) = target from startDepth. A step that leaves 0 .. 1e12, or a
// pass count above 1000, restarts from a depth drawn with rand() seeded by the calendar
// time in whole seconds. Restarts that go on past settings.restartTimeLimit, and a
// target that is not finite (no step could ever end), refuse the run with an
// InputError naming the site.
NormalDepth solveNormalDepth(double bottomWidth, double sideSlope, double target, double startDepth,
                             const NewtonSettings& settings, const DepthSite& site);

}  // namespace calvora
