// Physical checks of whole runs on small generated reaches: conservation of heat, the
// equilibrium temperature, the advective speed of a temperature front and the time-step
// convergence of the explicit scheme. Geometry, budgets and expected positions are
// derived here from the inputs; the program contributes only its written results.
//
// What one step stands for (from the coefficients): Crank-Nicolson moves discharge x 60 x
// its 60 s step, an hour of flow, and applies flux x 60 x 60 s, an hour of heating;
// Runge-Kutta moves an hour of flow but applies 60 s of heating per step; the explicit
// scheme advances real time by its unsteady step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <utility>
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
constexpr double kHour = 3600.0;
constexpr double kMinute = 60.0;

// --- Geometry -------------------------------------------------------------------------

// Fine grid: a V-shaped section whose bank angle comes from the reference depth and bottom
// width; Manning's relation for a triangle gives depth ~ Q^(3/8), scaled to the reference
// discharge. One metre of channel per node.
struct FineSection {
  double topWidth, area;
};

FineSection fineSection(const ReachSpec& reach, double discharge) {
  const double qRef = reach.referenceDischarge > 0.0 ? reach.referenceDischarge : reach.dischargeUpstream;
  const double angle = std::atan(reach.referenceDepth / (0.5 * reach.bottomWidth));
  const double depth = reach.referenceDepth * std::pow(discharge / qRef, 0.375);
  const double topWidth = 2.0 * std::tan(angle) * depth;
  return {topWidth, 0.5 * depth * topWidth};
}

// Stream discharge along the reach, linear between the two GW_Discharge.dat rows. Node k
// stands at k + 1, the face upstream of node k at k + 0.5.
double dischargeAt(const ReachSpec& reach, double position) {
  return reach.dischargeUpstream +
         (reach.dischargeDownstream - reach.dischargeUpstream) * position / reach.nodeCount;
}

// Unsteady grid: normal depth of the trapezoid (bottom width W, side slope Z) from
// Manning's equation Q = A R^(2/3) sqrt(S) / n, solved by bisection.
struct Trapezoid {
  double depth, area, topWidth;
};

Trapezoid normalDepth(const ReachSpec& reach, double discharge) {
  const double w = reach.bottomWidth, z = reach.sideSlope;
  auto carried = [&](double y) {
    const double area = (z * y + w) * y;
    const double perimeter = 2.0 * y * std::sqrt(z * z + 1.0) + w;
    return area * std::pow(area / perimeter, 2.0 / 3.0) * std::sqrt(reach.bedSlope) / reach.roughness;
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

// --- Forcing --------------------------------------------------------------------------

ForcingRow sunnyRow() {
  ForcingRow row;
  row.airTemperature = 26.0;
  row.windSpeed = 1.5;
  row.cloudCover = 0.1;
  row.relativeHumidity = 55.0;
  row.upstreamTemperature = 14.0;
  row.bedTemperature = 12.0;
  row.direct = 500.0;
  row.diffuse = 80.0;
  return row;
}

// Fresnel reflectivity of water (refraction index 1.333) at a zenith angle in radians.
double fresnelReflectivity(double zenith) {
  const double refracted = std::asin(std::sin(zenith) / 1.333);
  const double s = std::sin(zenith - refracted) / std::sin(zenith + refracted);
  const double t = std::tan(zenith - refracted) / std::tan(zenith + refracted);
  return 0.5 * (s * s + t * t);
}

// Shortwave absorbed by the water under sunnyRow(): at noon of 15 July at 45 N the
// zenith is about 23.5 degrees (the reflectivity changes by less than 0.001 between 15
// and 30 degrees).
double absorbedShortwave(const ReachSpec& reach, const ForcingRow& row) {
  return (1.0 - reach.shadeFraction) * (row.direct + row.diffuse) * (1.0 - fresnelReflectivity(0.41));
}

// Penman's weight of the radiation term, slope / (slope + psychrometric constant), at
// the air temperature (standard forms: saturation slope 4098 es / (T + 237.3)^2,
// psychrometric constant 0.000665 P, pressure at 100 m).
double penmanRadiationWeight(double airTemperature) {
  const double es = 0.6108 * std::exp(17.27 * airTemperature / (airTemperature + 237.3));
  const double slope = 4098.0 * es / ((airTemperature + 237.3) * (airTemperature + 237.3));
  const double pressure = 101.3 * std::pow((293.0 - 0.0065 * 100.0) / 293.0, 5.26);
  const double psychrometric = 0.000665 * pressure;
  return slope / (slope + psychrometric);
}

// --- Heat budget of the fine-grid schemes -----------------------------------------------
// Conservation of heat for the control volumes of the reach: over a step the stored heat
// sum V_i T_i changes by the heat carried in through the upstream face and out through
// the outlet, the groundwater Q_l T_g entering each node, and the surface flux (bed
// conduction included) over the water surface. Everything is in K m3 (heat / (rho c)),
// relative to the initial temperature, which cancels because inflow plus groundwater
// equals outflow.
struct Budget {
  double stored = 0.0;
  double advective = 0.0;
  double surface = 0.0;
  double rounding = 0.0;  // bound of the printed rounding on the residual
  double residual() const { return stored - advective - surface; }
  double gross() const { return std::fabs(advective) + std::fabs(surface); }
};

struct FineBudgetRule {
  int firstNode;          // first node of the control volumes (Runge-Kutta holds node 0)
  double advectiveSpan;   // seconds of flow per step
  double heatingSpan;     // seconds of heating per step
  double fluxScale;       // written flux / (W/m2)
  bool faceMeanAtInflow;  // the inflow face carries the mean of the boundary and the first node
};

// Advection and groundwater with the trapezoid rule over each step (both time levels);
// the surface flux written in column t heats the step t -> t + 1 (Crank-Nicolson
// evaluates it at the start of the step, Runge-Kutta writes its second stage's).
Budget fineBudget(const ReachSpec& reach, const ReachRun& run, const FineBudgetRule& rule) {
  const int n = reach.nodeCount;
  const int steps = reach.timeStepCount;
  const double tRef = reach.initialTemperature;
  const double qIn = dischargeAt(reach, rule.firstNode + 0.5);
  const double qOut = dischargeAt(reach, n + 0.5);
  Budget b;
  for (int i = rule.firstNode; i < n; ++i) {
    const FineSection s = fineSection(reach, dischargeAt(reach, i + 1));
    const double first = run.temperature[i][0], last = run.temperature[i][steps - 1];
    b.stored += s.area * (last - first);
    b.rounding += s.area * (printedRounding(first) + printedRounding(last));
    const double lateral = dischargeAt(reach, i + 1.5) - dischargeAt(reach, i + 0.5);
    b.advective += rule.advectiveSpan * (steps - 1) * lateral * (reach.groundwaterTemperature - tRef);
    for (int t = 0; t + 1 < steps; ++t) {
      const double flux = run.flux[i][t] / rule.fluxScale;
      b.surface += rule.heatingSpan * s.topWidth * flux / kHeatCapacity;
      b.rounding +=
          rule.heatingSpan * s.topWidth * printedRounding(run.flux[i][t]) / rule.fluxScale / kHeatCapacity;
    }
  }
  for (int t = 0; t + 1 < steps; ++t) {
    for (int level = t; level <= t + 1; ++level) {
      const double upstream = testing::forcingRow(reach, level).upstreamTemperature;
      const double first = run.temperature[rule.firstNode][level];
      const double boundary = rule.firstNode == 0 ? upstream : run.temperature[0][level];
      const double inflow = rule.faceMeanAtInflow ? 0.5 * (boundary + first) : upstream;
      const double outflow = run.temperature[n - 1][level];
      b.advective += 0.5 * rule.advectiveSpan * (qIn * (inflow - tRef) - qOut * (outflow - tRef));
      b.rounding +=
          0.5 * rule.advectiveSpan * (qIn * printedRounding(first) + qOut * printedRounding(outflow));
    }
  }
  return b;
}

// A gaining reach: groundwater doubles the discharge along it, the upstream water and the
// groundwater are colder than the water in the reach, the sun warms it.
ReachSpec fineBudgetReach(int methodology) {
  ReachSpec reach;
  reach.methodology = methodology;
  reach.nodeCount = 40;
  reach.timeStepCount = 12;
  reach.bottomWidth = 2.0;
  reach.referenceDepth = 0.4;
  reach.dischargeUpstream = 2e-5;  // an hour of flow is 1.5 to 1.8 node volumes
  reach.dischargeDownstream = 4e-5;
  reach.referenceDischarge = 3e-5;
  reach.groundwaterTemperature = 10.0;
  reach.initialTemperature = 16.0;
  reach.shadeFraction = 0.3;
  reach.skyView = 0.8;
  reach.forcing = {sunnyRow()};
  return reach;
}

// Crank-Nicolson is conservative: with its own face temperatures (the upstream face
// carries the mean of the upstream water and node 0, the outlet the last node) the
// budget closes to the rounding of the printed results.
TEST(HeatBudget, CrankNicolsonConservesHeat) {
  const ReachSpec reach = fineBudgetReach(1);
  const ReachRun run = runReach(reach);
  ASSERT_TRUE(run.complete) << run.program.log;
  FineBudgetRule rule{0, kHour, kHour, 60.0, true};
  const Budget own = fineBudget(reach, run, rule);
  EXPECT_GT(std::fabs(own.stored), 100.0 * own.rounding);
  EXPECT_LE(std::fabs(own.residual()), own.rounding);  // measured 2.7e-5 K m3, bound 3.9e-4

  // Departure: the upstream water enters at the mean of its temperature and node 0's, not
  // at its own. Counting the inflow at the upstream temperature leaves 0.126 K m3 here:
  // 1.7 % of the surface heat, 8 % of the heat the upstream water brings relative to the
  // reach. It is real, far above the rounding.
  rule.faceMeanAtInflow = false;
  const Budget physical = fineBudget(reach, run, rule);
  EXPECT_GT(std::fabs(physical.residual()), 100.0 * physical.rounding);
  EXPECT_LT(std::fabs(physical.residual()), 0.05 * physical.gross());
}

// Runge-Kutta conserves heat only with two spans per step: an hour of advection and a
// minute of heating. The predictor temperatures, through which half of each step's face
// and surface terms pass, are not written; the corrected temperatures stand in for them.
// They differ by dt (k1 - k2) / 2, second order in the step: with an hour of flow moving
// 0.15 to 0.18 node volumes per step that is below 1 % of the heat moved.
TEST(HeatBudget, RungeKuttaAppliesAnHourOfFlowAndAMinuteOfHeatingPerStep) {
  ReachSpec reach = fineBudgetReach(3);
  reach.timeStepCount = 200;
  reach.dischargeUpstream = 2e-6;
  reach.dischargeDownstream = 4e-6;
  reach.referenceDischarge = 3e-6;
  reach.forcing[0].direct = reach.forcing[0].diffuse = 0.0;  // see the next test for the sun
  const ReachRun run = runReach(reach);
  ASSERT_TRUE(run.complete) << run.program.log;

  FineBudgetRule rule{1, kHour, kMinute, 1.0, true};
  const Budget spans = fineBudget(reach, run, rule);
  EXPECT_LT(std::fabs(spans.residual()), 0.01 * spans.gross());  // measured 0.07 %

  // Departure: no single span per step closes the budget. With a minute of flow the
  // advected heat is 60 times too small (residual 96 % of the stored change here); with
  // an hour of heating the surface heat is 60 times too large.
  rule.advectiveSpan = kMinute;
  EXPECT_GT(std::fabs(fineBudget(reach, run, rule).residual()), 0.5 * std::fabs(spans.stored));
  rule.advectiveSpan = kHour;
  rule.heatingSpan = kHour;
  EXPECT_GT(std::fabs(fineBudget(reach, run, rule).residual()), 0.5 * std::fabs(spans.stored));
}

// Departure of Runge-Kutta under sunshine: its first stage evaluates the latent heat while
// the net shortwave of the step is not yet assembled (zero), so that stage leaves out the
// shortwave part of Penman's radiation term, weight x absorbed shortwave. The heat applied
// per step is the mean of the two stages, the written flux the second stage's: the budget
// with the written fluxes misses half of that term, 150 W/m2 here (5.32 K m3, 170 % of
// the stored change). The test predicts the gap from the absorbed radiation and Penman's
// weight; 3 % covers the standard forms of the weight and the stand-in predictor.
TEST(HeatBudget, RungeKuttaFirstStageLeavesTheSunOutOfTheEvaporation) {
  ReachSpec reach = fineBudgetReach(3);
  reach.timeStepCount = 200;
  reach.dischargeUpstream = 2e-6;
  reach.dischargeDownstream = 4e-6;
  reach.referenceDischarge = 3e-6;
  const ReachRun run = runReach(reach);
  ASSERT_TRUE(run.complete) << run.program.log;
  const Budget written = fineBudget(reach, run, FineBudgetRule{1, kHour, kMinute, 1.0, true});

  const double missingFlux = 0.5 * penmanRadiationWeight(reach.forcing[0].airTemperature) *
                             absorbedShortwave(reach, reach.forcing[0]);
  double surfaceArea = 0.0;
  for (int i = 1; i < reach.nodeCount; ++i)
    surfaceArea += fineSection(reach, dischargeAt(reach, i + 1)).topWidth;
  const double missing = missingFlux * surfaceArea * kMinute * (reach.timeStepCount - 1) / kHeatCapacity;
  EXPECT_NEAR(written.residual(), missing, 0.03 * missing);
}

// --- Heat budget of the explicit scheme ----------------------------------------------
// Unsteady nodes 1 .. Nu-1 stand for cells of one spacing (upwind advection carries node
// i-1 into node i); node 0 is the upstream boundary. The budget runs over minute columns
// m0 .. m1 of the per-minute results (rows i x spacing lie on the unsteady nodes), with
// the trapezoid rule per minute; the dispersive inflow at the upstream face uses
// Fischer's coefficient 0.011 U^2 B^2 / (h u*).
Budget explicitBudget(const ReachSpec& reach, const ReachRun& run, int m0, int m1) {
  const int dx = reach.distanceStep;
  const int nu = reach.nodeCount / dx + 1;
  const Trapezoid section = normalDepth(reach, reach.dischargeUpstream);
  const double q = reach.dischargeUpstream;
  const double velocity = q / section.area;
  const double shear = std::sqrt(kGravity * section.depth * reach.bedSlope);
  const double dispersion =
      0.011 * velocity * velocity * section.topWidth * section.topWidth / (section.depth * shear);
  const double tRef = reach.initialTemperature;
  const double upstream = reach.forcing[0].upstreamTemperature;
  const ResultMatrix& temp = run.minutelyTemperature;
  const ResultMatrix& flux = run.minutelyFlux;
  Budget b;
  for (int u = 1; u < nu; ++u) {
    const auto& t = temp[u * dx];
    b.stored += section.area * dx * (t[m1] - t[m0]);
    for (int m = m0; m < m1; ++m)
      b.surface +=
          kMinute * section.topWidth * dx * 0.5 * (flux[u * dx][m] + flux[u * dx][m + 1]) / kHeatCapacity;
  }
  const auto& outlet = temp[(nu - 1) * dx];
  const auto& first = temp[dx];
  for (int m = m0; m < m1; ++m) {
    for (int k = m; k <= m + 1; ++k) {
      b.advective += 0.5 * kMinute * q * ((upstream - tRef) - (outlet[k] - tRef));
      b.advective += 0.5 * kMinute * dispersion * section.area * (upstream - first[k]) / dx;
    }
  }
  return b;
}

// 1 km of a small stream (0.5 m3/s, 0.46 m deep, 0.44 m/s), unsteady nodes every 100 m.
ReachSpec explicitReach(double timeStep) {
  ReachSpec reach;
  reach.methodology = 2;
  reach.nodeCount = 1001;
  reach.distanceStep = 100;
  reach.unsteadyTimeStep = timeStep;
  reach.timeStepCount = 2;
  reach.bottomWidth = 2.0;
  reach.sideSlope = 1.0;
  reach.bedSlope = 0.001;
  reach.roughness = 0.035;
  reach.dischargeUpstream = reach.dischargeDownstream = 0.5;
  reach.initialTemperature = 14.0;
  reach.forcing = {sunnyRow()};
  return reach;
}

// Departure of the explicit scheme: its budget closes only as the unsteady step goes to
// zero. In uniform flow the routing's momentum step adds g (Sf - S) dt to the velocity of
// every node, and its friction slope 0.5 (Vu + Vd)^2 n^2 / R^(4/3) is twice Manning's, so
// about g S dt is added (2 % of the velocity per second of step here); the discharge
// velocity x area then feeds the next node, so the routed discharge grows from node to
// node and carries more heat off than the configured discharge: with the
// configured 0.5 m3/s the budget misses 4.7 % of the surface heat at dt = 0.5 s, 9.2 %
// at 1 s, 18 % at 2 s (and 40 % at 5 s, 74 % at 10 s). The residual halves with the step
// (first order), and its extrapolation to dt = 0 closes the budget (measured 0.09 %);
// 2 % covers the minute sampling of the fluxes and outlet temperatures and the Fischer
// estimate of the dispersion.
TEST(HeatBudget, ExplicitClosesOnlyAsTheStepGoesToZero) {
  std::vector<double> residuals;
  double surface = 0.0;
  for (double dt : {2.0, 1.0, 0.5}) {
    const ReachSpec reach = explicitReach(dt);
    const ReachRun run = runReach(reach);
    ASSERT_TRUE(run.complete) << run.program.log;
    const Budget b = explicitBudget(reach, run, 60, 119);  // the second hour, flow established
    residuals.push_back(b.residual());
    surface = b.surface;
  }
  EXPECT_LT(residuals[0], -0.1 * surface);  // the configured discharge carries too little off
  EXPECT_NEAR(residuals[0] / residuals[1], 2.0, 0.4);
  EXPECT_NEAR(residuals[1] / residuals[2], 2.0, 0.4);
  EXPECT_LT(std::fabs(2.0 * residuals[2] - residuals[1]), 0.02 * surface);
}

// --- Equilibrium temperature ----------------------------------------------------------
// Newton's law of cooling for the net surface flux: with constant weather a standing
// water column relaxes exponentially to the temperature at which the total surface flux
// (radiation, evaporation, convection and bed conduction) is zero. Two runs start 25 K
// apart, below and above it. The relaxation time rho c h / |dF/dT| follows from the two
// runs' initial fluxes and the hydraulic depth; after the run the remaining disequilibrium
// of the linearised balance is exp(-elapsed / relaxation time), allowed three times over
// because dF/dT changes between 5 and 30 degrees.
struct Relaxation {
  double coldEnd, warmEnd;    // temperatures at the end
  double coldFlux, warmFlux;  // written fluxes (W/m2) at the end
  double initialFlux;         // the larger of the two at the start
  double bound;               // remaining fraction allowed
};

ReachSpec standingReach(int methodology, double start, bool sunny) {
  ReachSpec reach;
  reach.methodology = methodology;
  reach.nodeCount = 10;
  reach.bottomWidth = 1.0;
  reach.referenceDepth = 0.1;                                  // hydraulic depth 0.05 m
  reach.dischargeUpstream = reach.dischargeDownstream = 1e-9;  // 2e-3 node volumes per hour
  reach.initialTemperature = start;
  reach.groundwaterTemperature = 12.0;
  ForcingRow row = sunnyRow();
  row.upstreamTemperature = start;
  if (!sunny) row.direct = row.diffuse = 0.0;
  reach.forcing = {row};
  reach.timeStepCount = methodology == 1 ? 24 : 18 * 60;  // 24 h and 18 h
  return reach;
}

std::optional<Relaxation> relaxFineGrid(int methodology, bool sunny, int fluxColumnFromEnd) {
  const ReachSpec cold = standingReach(methodology, 5.0, sunny);
  const ReachSpec warm = standingReach(methodology, 30.0, sunny);
  const ReachRun coldRun = runReach(cold);
  const ReachRun warmRun = runReach(warm);
  if (!coldRun.complete || !warmRun.complete) {
    ADD_FAILURE() << coldRun.program.log << warmRun.program.log;
    return std::nullopt;
  }
  const double scale = methodology == 1 ? 60.0 : 1.0;
  const double span = methodology == 1 ? kHour : kMinute;
  const int node = cold.nodeCount - 1;  // farthest from the (negligible) inflow
  const int last = cold.timeStepCount - 1;
  const int fluxColumn = last - fluxColumnFromEnd;
  const double slope = (warmRun.flux[node][0] - coldRun.flux[node][0]) / scale / 25.0;
  const FineSection s = fineSection(cold, cold.dischargeUpstream);
  const double relaxation = kHeatCapacity * (s.area / s.topWidth) / std::fabs(slope);
  return Relaxation{coldRun.temperature[node][last],
                    warmRun.temperature[node][last],
                    coldRun.flux[node][fluxColumn] / scale,
                    warmRun.flux[node][fluxColumn] / scale,
                    std::max(std::fabs(coldRun.flux[node][0]), std::fabs(warmRun.flux[node][0])) / scale,
                    3.0 * std::exp(-last * span / relaxation)};
}

TEST(Equilibrium, CrankNicolsonReachesZeroSurfaceFlux) {
  const std::optional<Relaxation> found = relaxFineGrid(1, true, 0);
  ASSERT_TRUE(found);
  const Relaxation& r = *found;
  // Measured after 24 h: 18.7833 degrees in both runs, fluxes below 1e-4 W/m2 (403 and
  // -330 at the start); relaxation time 2.0 h, allowed remainder 3e-5.
  EXPECT_LT(std::fabs(r.warmEnd - r.coldEnd), 25.0 * r.bound + 2e-4);
  EXPECT_LT(std::fabs(r.coldFlux), r.initialFlux * r.bound);
  EXPECT_LT(std::fabs(r.warmFlux), r.initialFlux * r.bound);
}

// Runge-Kutta's last column holds the fluxes of the first-stage kind (see the heat
// budget); the column before it holds those of the second stage, which the others do.
TEST(Equilibrium, RungeKuttaReachesZeroSurfaceFluxWithoutSun) {
  // Measured after 18 h: 13.9625 and 13.9654 degrees, fluxes 0.03 and -0.05 W/m2 (260
  // and -468 at the start); relaxation time 2.0 h, allowed remainder 3.7e-4.
  const std::optional<Relaxation> found = relaxFineGrid(3, false, 1);
  ASSERT_TRUE(found);
  const Relaxation& r = *found;
  EXPECT_LT(std::fabs(r.warmEnd - r.coldEnd), 25.0 * r.bound + 2e-4);
  EXPECT_LT(std::fabs(r.coldFlux), r.initialFlux * r.bound);
  EXPECT_LT(std::fabs(r.warmFlux), r.initialFlux * r.bound);
}

// Departure under sunshine: Runge-Kutta settles where the mean of its two stages is
// zero, so its written (second-stage) flux stays at minus half the shortwave part of
// the evaporation it leaves out in the first stage, and the water settles warmer than
// the zero-flux temperature (that of Crank-Nicolson on the same reach): by 7.2 K here
// (26.00 against 18.78 degrees), with 568 W/m2 of absorbed sunshine and a written flux
// of -214 W/m2 at the end. 3 % as in the heat budget.
TEST(Equilibrium, RungeKuttaSettlesAboveTheZeroFluxTemperatureInSunshine) {
  const std::optional<Relaxation> rkFound = relaxFineGrid(3, true, 1);
  const std::optional<Relaxation> cnFound = relaxFineGrid(1, true, 0);
  ASSERT_TRUE(rkFound && cnFound);
  const Relaxation &rk = *rkFound, &cn = *cnFound;
  const ReachSpec reach = standingReach(3, 5.0, true);
  const double expectedFlux = -0.5 * penmanRadiationWeight(reach.forcing[0].airTemperature) *
                              absorbedShortwave(reach, reach.forcing[0]);
  EXPECT_LT(std::fabs(rk.warmEnd - rk.coldEnd), 25.0 * rk.bound + 2e-4);
  EXPECT_NEAR(rk.coldFlux, expectedFlux, 0.03 * std::fabs(expectedFlux));
  EXPECT_NEAR(rk.warmFlux, expectedFlux, 0.03 * std::fabs(expectedFlux));
  EXPECT_GT(rk.coldEnd - cn.coldEnd, 5.0);
}

// The explicit scheme cannot hold standing water: a discharge below 0.0071 m3/s is dry,
// and slow shallow flows make its routing run dry within an hour (tried: 10 m wide,
// slope 1e-4, 0.02 m3/s). So the water flows (0.05 m3/s in a 20 m wide, 3 cm deep
// channel, relaxation time about 15 minutes) and the outlet 2 km downstream is compared
// after 4 hours (the last hourly column), when the initial state has long relaxed and the
// upstream water's own temperature has faded along the reach (dispersion and advection
// over a few hundred metres). The test allows 0.1 K between the two runs (0.4 % of the
// 25 K they started apart; measured 0.035 K) and 1 % of the initial flux (-2330 W/m2 in
// the warm run).
// Departure: the flux at the outlet does not fall to zero but stays at 5.8 and 2.2 W/m2
// in a steady state (7.9 W/m2 in both runs on a 3 km reach after 5 hours): the
// equilibrium drifts along the reach as the routed discharge and depth change from node
// to node (see the heat budget).
TEST(Equilibrium, ExplicitOutletApproachesZeroSurfaceFlux) {
  std::vector<ReachRun> runs;
  for (double start : {5.0, 30.0}) {
    ReachSpec reach = explicitReach(1.0);
    reach.nodeCount = 2001;
    reach.timeStepCount = 5;
    reach.bottomWidth = 20.0;
    reach.dischargeUpstream = reach.dischargeDownstream = 0.05;
    reach.forcing[0].upstreamTemperature = start;
    runs.push_back(runReach(reach));
    ASSERT_TRUE(runs.back().complete) << runs.back().program.log;
  }
  const int outlet = 20, last = 4;
  const double initialFlux = std::max(std::fabs(runs[0].flux[outlet][0]), std::fabs(runs[1].flux[outlet][0]));
  EXPECT_LT(std::fabs(runs[1].temperature[outlet][last] - runs[0].temperature[outlet][last]), 0.1);
  EXPECT_LT(std::fabs(runs[0].flux[outlet][last]), 0.01 * initialFlux);
  EXPECT_LT(std::fabs(runs[1].flux[outlet][last]), 0.01 * initialFlux);
}

// --- Advective front ------------------------------------------------------------------
// A step of the upstream temperature is carried downstream at the mean velocity Q/A
// (advection). The front is the difference between a run with the step and one without,
// normalised by the step, so the common heating cancels; its midpoint is where that
// difference falls through 1/2.
double frontMidpoint(const std::vector<double>& rise) {
  for (std::size_t i = 1; i < rise.size(); ++i) {
    if (rise[i - 1] >= 0.5 && rise[i] < 0.5) return (i - 1) + (rise[i - 1] - 0.5) / (rise[i - 1] - rise[i]);
  }
  return -1.0;
}

// A deep still channel (hydraulic depth 1 m, no wind, bed far below) keeps the water's
// own heat exchange slow against the passage of the front.
ReachSpec fineFrontReach(int methodology, double courant, bool step) {
  ReachSpec reach;
  reach.methodology = methodology;
  reach.nodeCount = 60;
  reach.bottomWidth = 4.0;
  reach.referenceDepth = 2.0;
  reach.sedimentDepth = 100.0;
  reach.initialTemperature = 10.0;
  ForcingRow before;
  before.windSpeed = 0.0;
  before.upstreamTemperature = 10.0;
  before.airTemperature = 12.0;
  ForcingRow after = before;
  if (step) after.upstreamTemperature = 20.0;
  reach.forcing = {before, before, before, after};                         // the step arrives with row 3
  const double volume = fineSection(reach, reach.dischargeUpstream).area;  // reference depth
  reach.dischargeUpstream = reach.dischargeDownstream = courant * volume / kHour;
  reach.timeStepCount = static_cast<int>(28.0 / courant) + 4;
  return reach;
}

// Crank-Nicolson applies the step half at step 2 -> 3 (old and new levels) through the
// face half a node upstream of node 0; Runge-Kutta holds node 0 at the upstream series
// and applies the new value from step 3 on. Tolerance 2 nodes: the central differences of
// both schemes spread the front over about 6 nodes after 25 nodes of travel and trail
// overshoots behind it (17 % here) whose extra heat holds the half-rise point back; the
// lag grows steadily to 1.6 nodes (Crank-Nicolson, Courant number 0.5 per step, 25
// nodes travelled) and 0.9 (Runge-Kutta, 0.2 per step, 28 nodes).
TEST(AdvectiveFront, FineGridSchemesCarryTheFrontAtQOverA) {
  struct Case {
    int methodology;
    double courant, origin, start;
  };
  for (const Case c : {Case{1, 0.5, -0.5, 2.5}, Case{3, 0.2, 0.0, 3.0}}) {
    const ReachSpec withStep = fineFrontReach(c.methodology, c.courant, true);
    const ReachRun a = runReach(withStep);
    const ReachRun b = runReach(fineFrontReach(c.methodology, c.courant, false));
    ASSERT_TRUE(a.complete && b.complete) << a.program.log << b.program.log;
    for (int t = 10; t < withStep.timeStepCount; t += 10) {
      std::vector<double> rise;
      for (int i = 0; i < withStep.nodeCount; ++i)
        rise.push_back((a.temperature[i][t] - b.temperature[i][t]) / 10.0);
      EXPECT_NEAR(frontMidpoint(rise), c.origin + c.courant * (t - c.start), 2.0)
          << "methodology " << c.methodology << ", step " << t;
    }
  }
}

// The explicit scheme's upstream water warms over the first minute (Time.dat places the
// next forcing row at the end of it), so the front enters at 30 s. Minute column m holds
// the state after step m x steps per minute, one step past the minute.
ReachSpec explicitFrontReach(double dt, bool step) {
  ReachSpec reach = explicitReach(dt);
  reach.sedimentDepth = 100.0;
  ForcingRow before;
  before.windSpeed = 0.0;
  before.upstreamTemperature = 10.0;
  before.airTemperature = 12.0;
  before.bedTemperature = 10.0;
  ForcingRow after = before;
  if (step) after.upstreamTemperature = 20.0;
  reach.forcing = {before, after};
  reach.unsteadyStepOfRow = {0, static_cast<long>(kMinute / dt)};
  return reach;
}

const ReachRun& explicitFrontRun(double dt, bool step) {
  static std::map<std::pair<double, bool>, ReachRun> runs;
  auto found = runs.find({dt, step});
  if (found == runs.end())
    found = runs.emplace(std::make_pair(dt, step), runReach(explicitFrontReach(dt, step))).first;
  return found->second;
}

struct ExplicitFront {
  double position, expected;
};

// Midpoint along the fine rows (interpolated between the unsteady nodes) at minute m.
ExplicitFront explicitFront(double dt, int m) {
  const ReachSpec reach = explicitFrontReach(dt, true);
  const ReachRun& a = explicitFrontRun(dt, true);
  const ReachRun& b = explicitFrontRun(dt, false);
  std::vector<double> rise;
  for (int x = 1; x < reach.nodeCount; ++x)
    rise.push_back((a.minutelyTemperature[x][m] - b.minutelyTemperature[x][m]) / 10.0);
  const double velocity = reach.dischargeUpstream / normalDepth(reach, reach.dischargeUpstream).area;
  const double time = m * kMinute + dt;
  return {frontMidpoint(rise) + 1.0, velocity * (time - 30.0)};
}

// Tolerance: one unsteady node spacing (100 m) at dt = 1 s (Courant number 0.0044).
// Upwind advection spreads the front over several spacings, and next to the fixed
// upstream boundary that spreading pulls the half-rise point ahead; the measured lead is
// 37 to 53 m over minutes 5 to 30.
// Departure: the front runs faster than Q/A by an amount that grows with the step,
// from the routing's momentum step (see the heat budget): between minutes 10 and 25 it
// travels 2.5 % faster at dt = 1 s, 9 % at 2 s and 27 % at 4 s.
TEST(AdvectiveFront, ExplicitCarriesTheFrontAtQOverA) {
  for (double dt : {1.0, 2.0, 4.0})
    for (bool step : {true, false}) ASSERT_TRUE(explicitFrontRun(dt, step).complete) << dt;
  for (int m : {5, 10, 20, 30}) {
    const ExplicitFront f = explicitFront(1.0, m);
    EXPECT_NEAR(f.position, f.expected, 100.0) << "minute " << m;
  }
  auto speedRatio = [](double dt) {
    const ExplicitFront early = explicitFront(dt, 10), late = explicitFront(dt, 25);
    return (late.position - early.position) / (late.expected - early.expected);
  };
  const double at1 = speedRatio(1.0), at2 = speedRatio(2.0), at4 = speedRatio(4.0);
  EXPECT_NEAR(at1, 1.0, 0.05);
  EXPECT_GT(at2, at1);
  EXPECT_GT(at4, 1.15);
}

// --- Convergence of the explicit scheme -----------------------------------------------
// Halving the step of a scheme of order p divides the change of the result by 2^p. The
// temperature step is a predictor-corrector pair (second order for a fixed flow and
// source), but the heat source is evaluated once per step and the routing takes one
// forward (first-order) momentum step, so the coupled scheme is first order: the change
// should halve. Result compared: the temperature of every unsteady node at every full
// minute of the front run (each sample moved back by the step it lies past the minute).
// Departure: second order (a ratio of 4) is not reached; measured 2.14 (4 -> 2 -> 1 s;
// largest changes 1.55 K and 0.73 K, where the front passes).
TEST(ExplicitConvergence, HalvingTheStepHalvesTheChange) {
  std::vector<std::vector<double>> states;
  for (double dt : {4.0, 2.0, 1.0}) {
    const ReachSpec reach = explicitFrontReach(dt, true);
    ASSERT_TRUE(explicitFrontRun(dt, true).complete) << dt;
    const ResultMatrix& t = explicitFrontRun(dt, true).minutelyTemperature;
    std::vector<double> values;
    for (int u = 1; u <= reach.nodeCount / reach.distanceStep; ++u) {
      const auto& row = t[u * reach.distanceStep];
      for (std::size_t m = 1; m + 1 < row.size(); ++m)
        values.push_back(row[m] - dt * (row[m + 1] - row[m - 1]) / 120.0);
    }
    states.push_back(values);
  }
  auto largestChange = [](const std::vector<double>& a, const std::vector<double>& b) {
    double largest = 0.0;
    for (std::size_t k = 0; k < a.size(); ++k) largest = std::max(largest, std::fabs(a[k] - b[k]));
    return largest;
  };
  const double ratio = largestChange(states[0], states[1]) / largestChange(states[1], states[2]);
  EXPECT_NEAR(ratio, 2.0, 0.6);
}

}  // namespace
}  // namespace calvora
