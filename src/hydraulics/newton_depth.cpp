/*
 * Finds the water depth at which a section's area times its hydraulic radius to the power two
 * thirds meets a target. solveNormalDepth takes Newton steps and, when they run astray, starts
 * again from a depth that the settings' restart function makes from a random draw. Restarting
 * reseeds the C library's shared generator, which affects other users of rand() in the program.
 */
#include "hydraulics/newton_depth.h"

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <string>

#include "base/input_error.h"
#include "base/number_format.h"

namespace calvora {

namespace {

constexpr double kTwoThirds = 0.6666666666666666;

[[noreturn]] void refuseDepth(const DepthSite& site, const std::string& reason) {
  throw DepthRefusal("The flow depth of the " + std::string(site.stage) + " at unsteady node " +
                         std::to_string(site.node) + " in unsteady step " + std::to_string(site.step) +
                         " with a discharge of " + numberText(site.discharge) + " m3/s has no solution: " + reason +
                         ". Check the bed slope, the roughness and the discharges at that node.",
                     site.node, site.step);
}

}  // namespace

double sectionPerimeter(double bottomWidth, double sideSlope, double depth) {
  double perimeter = std::sqrt(sideSlope * sideSlope + 1.0) * (depth + depth) + bottomWidth;
  // Keeps the division that forms the hydraulic radius away from zero.
  if (perimeter <= 0.0) perimeter = 1e-5;
  return perimeter;
}

// A draw of 1234 gives 2340; a draw of 1000 gives 0, which the solver replaces by 10.
double steadyRestartDepth(int draw) { return (draw % 1000) * 10.0; }

// The real divisor avoids integer division: draw 0 gives 0.1, draw 32767 gives 0.2.
double unsteadyRestartDepth(int draw) { return (draw / 32767.0 + 1.0) * 0.1; }

NormalDepth solveNormalDepth(double bottomWidth, double sideSlope, double target, double startDepth,
                             const NewtonSettings& settings, const DepthSite& site) {
  using Clock = std::chrono::steady_clock;
  // Without a finite target every step is without a value and no restart can end.
  if (!std::isfinite(target)) refuseDepth(site, "the target of the depth iteration is " + numberText(target));
  NormalDepth result{};
  double depth = startDepth;
  double step = 0.0;
  int32_t pass = 0;
  bool restarted = false;
  Clock::time_point firstRestart;
  // The closing test is negated so that a step that is not a number keeps the loop running instead
  // of passing as converged.
  do {
    if (depth == 0.0) depth = 10.0;
    const double area = sectionArea(bottomWidth, sideSlope, depth);
    const double perimeter = sectionPerimeter(bottomWidth, sideSlope, depth);
    const double radius = area / perimeter;
    const double residual = std::pow(radius, kTwoThirds) * area - target;

    const double nearDepth = depth + 0.01;
    result.area = sectionArea(bottomWidth, sideSlope, nearDepth);
    result.perimeter = sectionPerimeter(bottomWidth, sideSlope, nearDepth);
    result.hydraulicRadius = result.area / result.perimeter;
    const double nearResidual = std::pow(result.hydraulicRadius, kTwoThirds) * result.area - target;

    double slope = (nearResidual - residual) / 0.01;
    // A flat difference would make the next line divide by zero.
    if (slope == 0.0) slope = 0.99;
    step = residual / slope;
    depth = depth - step;

    // A depth that is not a number fails both depth comparisons, so the pass count is what brings
    // it to a restart.
    if (depth < 0.0 || depth > 1e12 || pass > 1000) {
      const Clock::time_point now = Clock::now();
      // The time limit runs from the first restart and is checked only at later ones.
      if (!restarted) {
        restarted = true;
        firstRestart = now;
      } else if (now - firstRestart > settings.restartTimeLimit) {
        refuseDepth(site, "the depth iteration kept restarting for " +
                              numberText(settings.restartTimeLimit.count()) + " seconds");
      }
      // Restarts within the same second draw the same depth.
      std::srand(static_cast<unsigned>(std::time(nullptr)));
      // The remainder keeps the draw in the range the restart functions expect where RAND_MAX is
      // larger.
      depth = settings.restartDepth(std::rand() % 32768);
      pass = 0;
    }
    ++pass;
  } while (!(std::fabs(step) < settings.tolerance));
  result.depth = depth;
  return result;
}

}  // namespace calvora
