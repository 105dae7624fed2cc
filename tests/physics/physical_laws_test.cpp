// Physical checks of whole runs on small generated reaches: heat conservation, the
// equilibrium temperature, the advective speed of a temperature front and the time-step
// convergence of the explicit scheme. Geometry and budgets are derived here from the
// inputs, not taken from the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "support/reach_fixture.h"

namespace calvora {
namespace {

using testing::ForcingRow;
using testing::ReachRun;
using testing::ReachSpec;
using testing::ResultMatrix;
using testing::runReach;

constexpr double kHeatCapacity = 4182000.0;  // J/(m3 K), water
constexpr double kGravity = 9.8;

// --- Geometry of the fine grid: a V-shaped section whose bank angle comes from the
// reference depth and bottom width, the depth from Manning's relation scaled to the
// reference discharge (depth ~ Q^(3/8) for a triangle), one metre per node.
struct FineSection {
  double depth, topWidth, area;
};

FineSection fineSection(const ReachSpec& spec, double discharge) {
  const double qRef = spec.referenceDischarge > 0.0 ? spec.referenceDischarge : spec.dischargeUpstream;
  const double angle = std::atan(spec.referenceDepth / (0.5 * spec.bottomWidth));
  const double depth = spec.referenceDepth * std::pow(discharge / qRef, 0.375);
  const double topWidth = 2.0 * std::tan(angle) * depth;
  return {depth, topWidth, 0.5 * depth * topWidth};
}

// Stream discharge at a position along the reach (node k stands at k + 1, the face
// upstream of node k at k + 0.5): linear between the two GW_Discharge.dat rows.
double dischargeAt(const ReachSpec& spec, double position) {
  return spec.dischargeUpstream +
         (spec.dischargeDownstream - spec.dischargeUpstream) * position / spec.nodeCount;
}

// --- Geometry of the unsteady grid: normal depth of the trapezoid (bottom width W, side
// slope Z) from Manning's equation Q = A R^(2/3) sqrt(S) / n, solved by bisection.
struct Trapezoid {
  double depth, area, topWidth;
};

Trapezoid normalDepth(const ReachSpec& spec, double discharge) {
  const double w = spec.bottomWidth, z = spec.sideSlope;
  auto carried = [&](double y) {
    const double area = (z * y + w) * y;
    const double perimeter = 2.0 * y * std::sqrt(z * z + 1.0) + w;
    return area * std::pow(area / perimeter, 2.0 / 3.0) * std::sqrt(spec.bedSlope) / spec.roughness;
  };
  double low = 0.0, high = 100.0;
  for (int pass = 0; pass < 200; ++pass) {
    const double mid = 0.5 * (low + high);
    (carried(mid) < discharge ? low : high) = mid;
  }
  const double y = 0.5 * (low + high);
  return {y, (z * y + w) * y, 2.0 * z * y + w};
}

// Half a unit in the sixth significant digit: the rounding of a printed result.
double printedRounding(double value) {
  if (value == 0.0) return 0.0;
  return 0.5 * std::pow(10.0, std::floor(std::log10(std::fabs(value))) - 5.0);
}

// --- Heat budget of the fine-grid schemes, in K m3 (heat / (rho c)).
// Over a step the stored heat sum V_i T_i changes by the heat carried in through the
// upstream face and out through the outlet, the groundwater Q_l T_g, and the surface flux
// (bed conduction included) times the water-surface area. The test integrates the
// advective terms over advectiveSpan seconds per step and the surface flux over
// heatingSpan seconds per step, each with the rule named by the scheme's time stepping.
struct Budget {
  double stored = 0.0;       // change of sum V_i (T_i - T_ref)
  double advective = 0.0;    // through the two boundary faces and with the groundwater
  double surface = 0.0;      // surface and bed flux
  double rounding = 0.0;     // bound of the printed rounding on the residual
  double residual() const { return stored - advective - surface; }
};

struct FineBudgetRule {
  int firstNode;             // 0 (Crank-Nicolson) or 1 (Runge-Kutta: node 0 is the boundary)
  double advectiveSpan;      // seconds of flow per step
  double heatingSpan;        // seconds of heating per step
  double fluxScale;          // written flux / W m-2
  bool faceMeanAtInflow;     // inflow face carries the mean of the boundary and first node
  bool heatingAtOldLevel;    // surface flux of step t applied over step t -> t+1
};

Budget fineBudget(const ReachSpec& spec, const ReachRun& run, const FineBudgetRule& rule) {
  const int n = spec.nodeCount;
  const int steps = spec.timeStepCount;
  const double tRef = spec.initialTemperature;
  Budget b;
  const double inflowFace = rule.firstNode + 0.5;
  const double qIn = dischargeAt(spec, inflowFace);
  const double qOut = dischargeAt(spec, n + 0.5);
  for (int i = rule.firstNode; i < n; ++i) {
    const FineSection s = fineSection(spec, dischargeAt(spec, i + 1));
    const double first = run.temperature[i][0], last = run.temperature[i][steps - 1];
    b.stored += s.area * (last - first);
    b.rounding += s.area * (printedRounding(first) + printedRounding(last));
    const double lateral = dischargeAt(spec, i + 1.5) - dischargeAt(spec, i + 0.5);
    b.advective += rule.advectiveSpan * (steps - 1) * lateral * (spec.groundwaterTemperature - tRef);
    for (int t = 0; t + 1 < steps; ++t) {
      const double flux = rule.heatingAtOldLevel
                              ? run.flux[i][t] / rule.fluxScale
                              : 0.5 * (run.flux[i][t] + run.flux[i][t + 1]) / rule.fluxScale;
      b.surface += rule.heatingSpan * s.topWidth * flux / kHeatCapacity;
      b.rounding += rule.heatingSpan * s.topWidth * 2.0 * printedRounding(flux) / kHeatCapacity;
    }
  }
  for (int t = 0; t + 1 < steps; ++t) {
    for (int level = t; level <= t + 1; ++level) {
      const double upstream = testing::forcingRow(spec, level).upstreamTemperature;
      const double first = run.temperature[rule.firstNode][level];
      const double inflow = rule.faceMeanAtInflow
                                ? 0.5 * ((rule.firstNode == 0 ? upstream : run.temperature[0][level]) + first)
                                : upstream;
      const double outflow = run.temperature[n - 1][level];
      b.advective += 0.5 * rule.advectiveSpan * (qIn * (inflow - tRef) - qOut * (outflow - tRef));
      b.rounding += 0.5 * rule.advectiveSpan * (qIn * printedRounding(first) + qOut * printedRounding(outflow));
    }
  }
  return b;
}

void printBudget(const char* name, const Budget& b) {
  std::printf("%s: stored %.6g advective %.6g surface %.6g residual %.6g (%.3g%% of stored) rounding %.3g\n",
              name, b.stored, b.advective, b.surface, b.residual(), 100.0 * b.residual() / b.stored, b.rounding);
}

ForcingRow sunnyRow() {
  ForcingRow row;
  row.airTemperature = 26.0;
  row.windSpeed = 1.5;
  row.cloudCover = 0.1;
  row.relativeHumidity = 55.0;
  row.upstreamTemperature = 14.0;
  row.direct = 500.0;
  row.diffuse = 80.0;
  return row;
}

// A gaining reach: groundwater doubles the discharge along it, the upstream water is
// colder than the water in the reach, the sun warms it.
ReachSpec budgetReach(int methodology) {
  ReachSpec spec;
  spec.methodology = methodology;
  spec.nodeCount = 40;
  spec.timeStepCount = 12;
  spec.bottomWidth = 2.0;
  spec.referenceDepth = 0.4;
  spec.dischargeUpstream = 2e-5;
  spec.dischargeDownstream = 4e-5;
  spec.referenceDischarge = 3e-5;
  spec.groundwaterTemperature = 10.0;
  spec.initialTemperature = 16.0;
  spec.shadeFraction = 0.3;
  spec.skyView = 0.8;
  spec.forcing = {sunnyRow()};
  return spec;
}

TEST(HeatBudget, CrankNicolson) {
  const ReachSpec spec = budgetReach(1);
  const ReachRun run = runReach(spec);
  ASSERT_EQ(run.program.exitStatus, 1) << run.program.log;
  FineBudgetRule rule{0, 3600.0, 3600.0, 60.0, true, true};
  printBudget("CN scheme faces", fineBudget(spec, run, rule));
  rule.faceMeanAtInflow = false;
  printBudget("CN physical inflow", fineBudget(spec, run, rule));
  rule.faceMeanAtInflow = true;
  rule.heatingAtOldLevel = false;
  printBudget("CN trapezoid heating", fineBudget(spec, run, rule));
}

TEST(HeatBudget, RungeKutta) {
  for (double direct : {0.0, 500.0}) {
    ReachSpec spec = budgetReach(3);
    spec.timeStepCount = 200;
    spec.dischargeUpstream = 2e-6;
    spec.dischargeDownstream = 4e-6;
    spec.referenceDischarge = 3e-6;
    spec.forcing[0].direct = direct;
    spec.forcing[0].diffuse = direct > 0 ? 80.0 : 0.0;
    const ReachRun run = runReach(spec);
    ASSERT_EQ(run.program.exitStatus, 1) << run.program.log;
    FineBudgetRule rule{1, 3600.0, 60.0, 1.0, true, true};
    printBudget("RK scheme spans", fineBudget(spec, run, rule));
    rule.faceMeanAtInflow = false;
    printBudget("RK physical inflow", fineBudget(spec, run, rule));
    rule.faceMeanAtInflow = true;
    rule.advectiveSpan = 60.0;
    printBudget("RK one minute both", fineBudget(spec, run, rule));
  }
}

// --- Heat budget of the explicit scheme over minute columns m0 .. m1 of the per-minute
// results: the unsteady nodes 1 .. Nu-1 stand for cells of one node spacing (upwind
// advection carries node i-1 into node i), node 0 is the upstream boundary.
struct ExplicitBudgetParts {
  Budget budget;
  double dispersive = 0.0;
};

ExplicitBudgetParts explicitBudget(const ReachSpec& spec, const ReachRun& run, int m0, int m1,
                                   double areaFactor = 1.0) {
  const int dx = spec.distanceStep;
  const int nu = spec.nodeCount / dx + 1;
  const Trapezoid section = normalDepth(spec, spec.dischargeUpstream);
  const double area = section.area * areaFactor;
  const double q = spec.dischargeUpstream;
  const double velocity = q / section.area;
  const double shear = std::sqrt(kGravity * section.depth * spec.bedSlope);
  const double dispersion = 0.011 * velocity * velocity * section.topWidth * section.topWidth /
                            (section.depth * shear);
  const double tRef = spec.initialTemperature;
  const ResultMatrix& temp = run.minutelyTemperature;
  const ResultMatrix& flux = run.minutelyFlux;
  ExplicitBudgetParts parts;
  Budget& b = parts.budget;
  for (int u = 1; u < nu; ++u) {
    const int row = u * dx;
    b.stored += area * dx * (temp[row][m1] - temp[row][m0]);
    for (int m = m0; m < m1; ++m) b.surface += 60.0 * section.topWidth * dx * 0.5 * (flux[row][m] + flux[row][m + 1]) / kHeatCapacity;
  }
  const int outlet = (nu - 1) * dx;
  for (int m = m0; m < m1; ++m) {
    for (int k = m; k <= m + 1; ++k) {
      const double upstream = temp[1][k];  // row 1 lies on unsteady node 0
      b.advective += 0.5 * 60.0 * q * ((upstream - tRef) - (temp[outlet][k] - tRef));
      parts.dispersive += 0.5 * 60.0 * dispersion * area * (upstream - temp[dx][k]) / dx;
    }
  }
  return parts;
}

ReachSpec explicitReach() {
  ReachSpec spec;
  spec.methodology = 2;
  spec.nodeCount = 1001;
  spec.distanceStep = 100;
  spec.unsteadyTimeStep = 10.0;
  spec.timeStepCount = 2;
  spec.bottomWidth = 2.0;
  spec.sideSlope = 1.0;
  spec.bedSlope = 0.001;
  spec.roughness = 0.035;
  spec.dischargeUpstream = 0.5;
  spec.dischargeDownstream = 0.5;
  spec.initialTemperature = 14.0;
  spec.forcing = {sunnyRow()};
  return spec;
}

TEST(HeatBudget, Explicit) {
  for (double dt : {10.0, 5.0, 2.0, 1.0}) {
    ReachSpec spec = explicitReach();
    spec.unsteadyTimeStep = dt;
    const ReachRun run = runReach(spec);
    ASSERT_EQ(run.program.exitStatus, 1) << run.program.log;
    const ExplicitBudgetParts parts = explicitBudget(spec, run, 60, 119);
    std::printf("dt %g ", dt);
    printBudget("EX", parts.budget);
    std::printf("  dispersive %g adv/surface %g\n", parts.dispersive, parts.budget.advective / parts.budget.surface);
    for (int u = 1; u <= 10; ++u) {
      const double heat = 0.5 * (run.minutelyFlux[u * 100][119] + run.minutelyFlux[(u - 1) * 100 + (u == 1)][119]) * 2.91916 * 100 / kHeatCapacity;
      std::printf(" Q%d=%.3g", u, heat / (run.minutelyTemperature[u * 100][119] - run.minutelyTemperature[(u - 1) * 100 + (u == 1)][119]));
    }
    std::printf("\n");
  }
}

// --- Equilibrium
ReachSpec standingReach(int methodology, double start) {
  ReachSpec spec;
  spec.methodology = methodology;
  spec.nodeCount = 10;
  spec.bottomWidth = 1.0;
  spec.referenceDepth = 0.2;
  spec.dischargeUpstream = spec.dischargeDownstream = 1e-9;
  spec.initialTemperature = start;
  spec.groundwaterTemperature = 12.0;
  ForcingRow row = sunnyRow();
  row.upstreamTemperature = start;
  spec.forcing = {row};
  if (methodology == 1) spec.timeStepCount = 48;
  if (methodology == 3) spec.timeStepCount = 48 * 60;
  if (methodology == 2) {
    spec.nodeCount = 101;
    spec.distanceStep = 10;
    spec.unsteadyTimeStep = 5.0;
    spec.timeStepCount = 2;
    spec.bottomWidth = 50.0;
    spec.sideSlope = 1.0;
    spec.bedSlope = 1e-6;
    spec.roughness = 0.01;
    spec.dischargeUpstream = spec.dischargeDownstream = 0.01;
  }
  return spec;
}

TEST(Equilibrium, Print) {
  for (int m : {2}) {
    for (double start : {5.0, 30.0}) {
      const ReachSpec spec = standingReach(m, start);
      const ReachRun run = runReach(spec);
      ASSERT_EQ(run.program.exitStatus, 1) << run.program.log;
      const auto& t = run.temperature;
      const auto& f = run.flux;
      const int last = static_cast<int>(t[0].size()) - 1;
      const int node = static_cast<int>(t.size()) - 1;
      std::printf("m %d start %g: T0 %g F0 %g  Tend %g Fend %g  mid: T %g F %g (cols %d)\n", m, start, t[node][0], f[node][0],
                  t[node][last], f[node][last], t[node][last / 2], f[node][last / 2], last);
    }
  }
}

// --- Front
// Position (node index, fractional) where the normalised difference first falls below 1/2.
double frontMidpoint(const std::vector<double>& rise) {
  for (std::size_t i = 1; i < rise.size(); ++i) {
    if (rise[i - 1] >= 0.5 && rise[i] < 0.5) return (i - 1) + (rise[i - 1] - 0.5) / (rise[i - 1] - rise[i]);
  }
  return -1.0;
}

ReachSpec frontReach(int methodology, bool step) {
  ReachSpec spec;
  spec.methodology = methodology;
  spec.nodeCount = 60;
  spec.bottomWidth = 4.0;
  spec.referenceDepth = 2.0;
  spec.sedimentDepth = 100.0;
  spec.initialTemperature = 10.0;
  ForcingRow before;
  before.windSpeed = 0.0;
  before.upstreamTemperature = 10.0;
  before.airTemperature = 12.0;
  ForcingRow after = before;
  if (step) after.upstreamTemperature = 20.0;
  spec.forcing = {before, before, before, after};
  const double area = 4.0;
  if (methodology == 1) {
    spec.timeStepCount = 60;
    spec.dischargeUpstream = spec.dischargeDownstream = 0.5 * area / 3600.0;
  } else if (methodology == 3) {
    spec.timeStepCount = 150;
    spec.dischargeUpstream = spec.dischargeDownstream = 0.2 * area / 3600.0;
  }
  return spec;
}

TEST(Front, PrintFine) {
  for (int m : {1, 3}) {
    const ReachSpec withStep = frontReach(m, true);
    const ReachRun a = runReach(withStep);
    const ReachRun b = runReach(frontReach(m, false));
    const double c = withStep.dischargeUpstream * 3600.0 / fineSection(withStep, withStep.dischargeUpstream).area;
    std::printf("m %d courant %g\n", m, c);
    for (int t = 10; t < withStep.timeStepCount; t += 10) {
      std::vector<double> rise;
      for (int i = 0; i < withStep.nodeCount; ++i) rise.push_back((a.temperature[i][t] - b.temperature[i][t]) / 10.0);
      const double mid = frontMidpoint(rise);
      if (t == 50) { for (int i = 0; i < 40; ++i) std::printf("%.3f ", rise[i]); std::printf("\n"); }
      std::printf(" t %d mid %.3f  expect(face) %.3f expect(node0,k0) %.3f\n", t, mid, -0.5 + c * (t - 2.5), c * (t - 3.0));
    }
  }
}

ReachSpec explicitFrontReach(double dt, bool step) {
  ReachSpec spec = explicitReach();
  spec.unsteadyTimeStep = dt;
  spec.timeStepCount = 3;
  spec.sedimentDepth = 100.0;
  ForcingRow before;
  before.windSpeed = 0.0;
  before.upstreamTemperature = 10.0;
  before.airTemperature = 12.0;
  before.bedTemperature = 10.0;
  ForcingRow after = before;
  if (step) after.upstreamTemperature = 20.0;
  spec.forcing = {before, before, after};
  const long q0 = static_cast<long>(60.0 / dt);  // the upstream water warms at the start of minute 1
  spec.unsteadyStepOfRow = {0, q0, q0 + 1};
  return spec;
}

TEST(Front, PrintExplicit) {
  for (double dt : {4.0, 2.0, 1.0}) {
    const ReachSpec withStep = explicitFrontReach(dt, true);
    const ReachRun a = runReach(withStep);
    const ReachRun b = runReach(explicitFrontReach(dt, false));
    ASSERT_EQ(a.program.exitStatus, 1);
    const Trapezoid section = normalDepth(withStep, withStep.dischargeUpstream);
    const double v = withStep.dischargeUpstream / section.area;
    const long q0 = static_cast<long>(60.0 / dt);
    std::printf("dt %g v %g courant %g\n", dt, v, v * dt / withStep.distanceStep);
    for (int m = 5; m < 40; m += 5) {
      std::vector<double> rise;
      for (int i = 1; i < withStep.nodeCount; ++i) rise.push_back((a.minutelyTemperature[i][m] - b.minutelyTemperature[i][m]) / 10.0);
      const double mid = frontMidpoint(rise) + 1.0;
      const double time = (m * (60.0 / dt) + 1.0) * dt;
      std::printf(" m %d mid %.1f expect %.1f\n", m, mid, v * (time - (q0 + 0.5) * dt));
    }
  }
}

// Temperatures of the unsteady nodes at the full minutes 1 .. last - 1: a minute column
// holds the state after the first step of that minute, one step later than the minute,
// so each value is moved back by one step along the slope between its neighbours.
std::vector<double> minuteStates(const ReachSpec& spec, const ReachRun& run) {
  std::vector<double> values;
  const int nu = spec.nodeCount / spec.distanceStep + 1;
  const ResultMatrix& t = run.minutelyTemperature;
  const int columns = static_cast<int>(t[0].size());
  for (int u = 1; u < nu; ++u) {
    const auto& row = t[u * spec.distanceStep];
    for (int m = 1; m + 1 < columns; ++m)
      values.push_back(row[m] - spec.unsteadyTimeStep * (row[m + 1] - row[m - 1]) / 120.0);
  }
  return values;
}

double largestDifference(const std::vector<double>& a, const std::vector<double>& b) {
  double largest = 0.0;
  for (std::size_t k = 0; k < a.size(); ++k) largest = std::max(largest, std::fabs(a[k] - b[k]));
  return largest;
}

TEST(Convergence, Print) {
  for (int kind = 0; kind < 2; ++kind) {
    std::vector<std::vector<double>> states;
    for (double dt : {4.0, 2.0, 1.0, 0.5}) {
      ReachSpec spec = kind == 0 ? explicitFrontReach(dt, true) : explicitReach();
      spec.unsteadyTimeStep = dt;
      states.push_back(minuteStates(spec, runReach(spec)));
    }
    const double e1 = largestDifference(states[0], states[1]);
    const double e2 = largestDifference(states[1], states[2]);
    const double e3 = largestDifference(states[2], states[3]);
    std::printf("kind %d: e %g %g %g ratios %g %g\n", kind, e1, e2, e3, e1 / e2, e2 / e3);
  }
}

}  // namespace
}  // namespace calvora
