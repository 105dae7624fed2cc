// Validation of the physical scheme (methodology 4) through the program on small
// generated reaches and the bundled example: conservation of heat, the travel time of a
// front, the Ogata-Banks solution, a sharp front, tributary mixing, relaxation to zero net
// flux, the sun's warming along the water's path and the refusals. Every expected value is
// computed here from the inputs (Manning by bisection, Fischer's dispersion, analytic
// solutions) or from the written files; never from the scheme's code.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "physical/reference_solutions.h"
#include "support/physical_reach_fixture.h"

namespace calvora::testing {
namespace {

constexpr double kHour = 3600.0;

// --- Shared reach descriptions -------------------------------------------------------

// A clear summer noon: sun, warm dry air, wind.
HourlyForcing sunnyForcing() {
  HourlyForcing f;
  f.airTemperature = 27.0;
  f.windSpeed = 2.5;
  f.cloudCover = 0.1;
  f.relativeHumidity = 50.0;
  f.upstreamTemperature = 14.0;
  f.direct = 600.0;
  f.diffuse = 90.0;
  return f;
}

// Manning's normal flow of a reach's uniform channel at a discharge.
TrapezoidFlow manningAt(const PhysicalReach& reach, double discharge) {
  const ChannelRow& c = reach.channel;
  const double n = fittedRoughness(c.bottomWidth, c.sideSlope, c.bedSlope, c.referenceDepth, c.referenceDischarge);
  return normalFlow(c.bottomWidth, c.sideSlope, c.bedSlope, n, discharge);
}

// Discharge at node k (k metres) at forcing row r: inflow 1, linear groundwater
// accretion, tributaries 2 and 3 from their first node (0-based) down.
double dischargeAt(const PhysicalReach& reach, int k, int row, int firstNodeOf2, int firstNodeOf3) {
  const HourlyForcing f = forcingAt(reach, row);
  double q = f.upstreamDischarge + reach.groundwaterAccretion * k / reach.nodeCount;
  if (k >= firstNodeOf2) q += f.tributary2Discharge;
  if (k >= firstNodeOf3) q += f.tributary3Discharge;
  return q;
}

// The largest warming or cooling (K) that the written surface and bed fluxes could give
// any parcel over `seconds`: |Phi| W / (rho c A), A from the trapezoid at the written depth.
double surfaceHeatingBound(const PhysicalReach& reach, const PhysicalRun& run, double seconds) {
  double largest = 0.0;
  for (int k = 0; k < reach.nodeCount; ++k)
    for (int c = 0; c < reach.hours; ++c) {
      const TrapezoidFlow f = trapezoidAt(reach.channel.bottomWidth, reach.channel.sideSlope, run.depth[k][c]);
      largest = std::max(largest, std::fabs(run.energyFlux[k][c]) * f.topWidth / (kWaterHeatCapacity * f.area));
    }
  return largest * seconds;
}

// Time (s) at which a series sampled hourly first crosses `level`, interpolated linearly.
double crossingTime(const std::vector<double>& hourly, double level) {
  for (std::size_t c = 1; c < hourly.size(); ++c) {
    const double a = hourly[c - 1] - level, b = hourly[c] - level;
    if ((a < 0.0) != (b < 0.0)) return (c - 1 + a / (a - b)) * kHour;
  }
  return NAN;
}

// Each value of a 6-significant-digit result is exact to half a unit of its last digit.
double printedRounding(double value) {
  return value == 0.0 ? 0.0 : 0.5 * std::pow(10.0, std::floor(std::log10(std::fabs(value))) - 5.0);
}

// --- The budget lines themselves -----------------------------------------------------

TEST(PhysicalBudgetLines, AreReadFromTheLogAndNeedEveryLine) {
  const std::string text =
      "Heat budget of the reach over the run (MJ):\n"
      "  stored heat change: 1.500000000000e+01\n  advected in: 1.000000000000e+02\n"
      "  advected out: 9.000000000000e+01\n  surface exchange: 7.000000000000e+00\n"
      "  bed conduction: -2.000000000000e+00\n  groundwater: 0.000000000000e+00\n"
      "  tributaries: 0.000000000000e+00\n  closure error: 0.000000000000e+00 (relative to the largest term)\n";
  const HeatBudget b = parseHeatBudget(text);
  ASSERT_TRUE(b.complete);
  EXPECT_EQ(b.largestTerm(), 100.0);
  EXPECT_NEAR(b.residual(), 0.0, 1e-12);
  EXPECT_EQ(b.bed, -2.0);
  EXPECT_FALSE(parseHeatBudget(text.substr(0, text.find("  tributaries"))).complete);
}

// --- Law 1: the heat budget closes -------------------------------------------------

// A reach with every heat path: sun, bed conduction to a colder bed, groundwater (gaining
// or losing) and a warm tributary; the upstream temperature and both discharges change
// from hour to hour, so the flow area changes in time too.
PhysicalReach budgetReach(double groundwaterAccretion) {
  PhysicalReach reach;
  reach.nodeCount = 300;
  reach.hours = 4;
  reach.channel = {0.0, 3.0, 0.4, 0.6, 0.002, 1.5};
  reach.sedimentDepth = 0.2;
  reach.groundwaterTemperature = 10.0;
  reach.groundwaterAccretion = groundwaterAccretion;
  reach.tributary2Node = 151;
  reach.tributary3Node = 1;
  reach.initialTemperature = 16.0;
  reach.shadeFraction = 0.2;
  reach.skyView = 0.8;
  reach.forcing.clear();
  const double upstream[] = {14.0, 17.0, 15.0, 13.0, 16.0}, q1[] = {0.5, 0.6, 0.45, 0.55, 0.5},
               q2[] = {0.2, 0.15, 0.25, 0.2, 0.2}, t2[] = {22.0, 20.0, 23.0, 21.0, 22.0};
  for (int r = 0; r < 5; ++r) {
    HourlyForcing f = sunnyForcing();
    f.upstreamTemperature = upstream[r];
    f.airTemperature = upstream[r] + 10.0;
    f.upstreamDischarge = q1[r];
    f.tributary2Discharge = q2[r];
    f.tributary2Temperature = t2[r];
    reach.forcing.push_back(f);
  }
  return reach;
}

// The integral over the run (s) of the product of two forcing values, each linear in time
// between hourly rows.
template <typename A, typename B>
double integralOverRun(const PhysicalReach& reach, A a, B b) {
  double sum = 0.0;
  for (int r = 0; r + 1 < reach.hours; ++r) {
    const double a0 = a(forcingAt(reach, r)), a1 = a(forcingAt(reach, r + 1));
    const double b0 = b(forcingAt(reach, r)), b1 = b(forcingAt(reach, r + 1));
    sum += (a0 * b0 + 0.5 * (a0 * (b1 - b0) + b0 * (a1 - a0)) + (a1 - a0) * (b1 - b0) / 3.0) * kHour;
  }
  return sum;
}

// Law: the change of the heat stored in the reach equals what advection, the surface,
// the bed, groundwater and tributaries brought. Tolerance 1e-9 of the largest term: the
// finite volumes conserve heat exactly, only rounding remains. The printed terms are
// checked against figures computed from the inputs and the written files, to 1e-4 of the
// largest term (the 6-digit result files; half a node volume at either end of the
// reach): advected in, groundwater and tributary heat as rho c of the integral of Q T over
// the run, stored heat as rho c sum (A T at the end - A T at the start). The nodes next
// to the junction are left out of the check of the routed flow.
TEST(PhysicalHeatBudget, ClosesOnAReachWithEveryHeatPath) {
  for (double accretion : {0.15, -0.1}) {
    const PhysicalReach reach = budgetReach(accretion);
    const PhysicalRun run = runPhysicalReach(reach);
    ASSERT_TRUE(run.complete) << run.program.console;
    const HeatBudget& b = run.budget;
    // The console carries the same lines as the log, before the run's last message.
    const HeatBudget onConsole = parseHeatBudget(run.program.console);
    ASSERT_TRUE(onConsole.complete) << run.program.console;
    EXPECT_EQ(onConsole.stored, b.stored);
    EXPECT_EQ(onConsole.closure, b.closure);
    for (const std::string& text : {run.program.log, run.program.console}) {
      EXPECT_LT(text.find("Heat budget of the reach over the run (MJ):"), text.find("End of Simulation..."));
    }
    const double largest = b.largestTerm();
    EXPECT_LE(std::fabs(b.closure), 1e-9) << accretion;
    RecordProperty(accretion > 0.0 ? "closureGaining" : "closureLosing", numberText(b.closure));
    EXPECT_LE(std::fabs(b.residual()), 1e-9 * largest) << accretion;

    // Every path carries heat, in the direction the inputs give it.
    EXPECT_GT(b.surface, 0.0);  // sun and warm air
    EXPECT_LT(b.bed, 0.0);      // bed at 10 degrees under water at 13 to 23
    EXPECT_GT(b.tributaries, 0.0);
    if (accretion > 0.0) {
      EXPECT_GT(b.groundwater, 0.0);
    } else {
      EXPECT_LT(b.groundwater, 0.0);  // a losing reach takes its water at the local temperature
    }

    const double mega = kWaterHeatCapacity / 1e6;
    const auto q1 = [](const HourlyForcing& f) { return f.upstreamDischarge; };
    const auto t1 = [](const HourlyForcing& f) { return f.upstreamTemperature; };
    const auto q2 = [](const HourlyForcing& f) { return f.tributary2Discharge; };
    const auto t2 = [](const HourlyForcing& f) { return f.tributary2Temperature; };
    const auto one = [](const HourlyForcing&) { return 1.0; };
    // The upstream face also carries the dispersive flux A D dT/dx of the swinging inflow
    // temperature (6e-4 of the advected heat here).
    EXPECT_NEAR(b.advectedIn, mega * integralOverRun(reach, q1, t1), 1e-3 * largest);
    EXPECT_NEAR(b.tributaries, mega * integralOverRun(reach, q2, t2), 1e-4 * largest);
    if (accretion > 0.0) {
      // The last node lies at nodeCount - 1 metres: it receives (nodeCount - 1) / nodeCount
      // of the accretion that GW_Discharge.dat gives at nodeCount metres.
      const double accreted = accretion * (reach.nodeCount - 1) / reach.nodeCount;
      EXPECT_NEAR(b.groundwater, mega * accreted * reach.groundwaterTemperature * integralOverRun(reach, one, one),
                  1e-4 * largest);
    }
    const int last = reach.hours - 1;
    double stored = 0.0;
    for (int k = 0; k < reach.nodeCount; ++k) {
      const ChannelRow& c = reach.channel;
      const double start = trapezoidAt(c.bottomWidth, c.sideSlope, run.depth[k][0]).area;
      const double end = trapezoidAt(c.bottomWidth, c.sideSlope, run.depth[k][last]).area;
      stored += end * run.temperature[k][last] - start * run.temperature[k][0];
    }
    EXPECT_NEAR(b.stored, mega * stored, 1e-4 * largest);

    // The routed flow: every cell sits on its Manning rating (its depth is the normal depth
    // of the discharge it carries, velocity x area; 1e-5, the printed digits), and that
    // discharge lies between those the inflows give at the hour and at the hour before
    // (the wave crosses the 300 m in minutes); at the start it is the first hour's.
    const int junction = reach.tributary2Node;
    const ChannelRow& c = reach.channel;
    for (int k = 0; k < reach.nodeCount; ++k) {
      if (std::abs(k - junction) <= 2) continue;
      for (int h = 0; h < reach.hours; ++h) {
        const double carried = run.velocity[k][h] * trapezoidAt(c.bottomWidth, c.sideSlope, run.depth[k][h]).area;
        const TrapezoidFlow f = manningAt(reach, carried);
        ASSERT_NEAR(run.depth[k][h], f.depth, 1e-5 * f.depth) << "node " << k << ", hour " << h;
        const double now = dischargeAt(reach, k, h, junction, reach.nodeCount);
        const double before = dischargeAt(reach, k, std::max(h - 1, 0), junction, reach.nodeCount);
        ASSERT_GE(carried, std::min(now, before) * (1.0 - 2e-5)) << "node " << k << ", hour " << h;
        ASSERT_LE(carried, std::max(now, before) * (1.0 + 2e-5)) << "node " << k << ", hour " << h;
      }
    }
  }
}

// --- Law 2: a front travels at the Manning velocity -----------------------------------

// A deep trapezoid whose discharge doubles along the reach with groundwater at the initial
// temperature; with `ramp` the upstream water warms from 15 to 20 degrees between hours 1
// and 3, without it stays at 15.
PhysicalReach frontReach(bool ramp) {
  PhysicalReach reach;
  reach.nodeCount = 1200;
  reach.hours = 7;
  reach.channel = {0.0, 3.0, 2.0, 4.0, 5e-4, 1.0};
  reach.sedimentDepth = 1000.0;  // no bed conduction to speak of
  reach.groundwaterTemperature = 15.0;
  reach.groundwaterAccretion = 1.5;
  reach.initialTemperature = 15.0;
  reach.forcing.clear();
  for (double t : {15.0, 15.0, 17.5, 20.0}) {
    HourlyForcing f = quietForcing(ramp ? t : 15.0);
    f.airTemperature = 17.5;
    f.upstreamDischarge = 1.5;
    reach.forcing.push_back(f);
  }
  return reach;
}

// Law: the upstream temperature arrives at the outlet after the travel time sum dx / u,
// u = Q / A from Manning's normal depth (our own bisection) at each node's discharge.
// Measured on the difference of the runs with and without the upstream ramp: the surface
// exchange (Phi of tens of W/m2 between water at 15 and at 20 degrees) then acts on the
// difference only as a decay, the same for every parcel since all take the same time
// through the steady flow, so it scales the arriving ramp without moving its mid-rise
// (measured on the outlet itself, its arrival moves by 1.7 % between air at 15 and at 22
// degrees; measured on the difference, not in the printed digits). The ramp is linear in
// time, so the difference's hourly samples are linear around its mid-rise and the
// crossing is exact to the dispersion (D / u of a few metres over 1200 m). Tolerance 2 %:
// the rounding of the 6-digit files and the linearisation of the exchange. The hydraulics
// (depth and velocity files) are checked against the same Manning figures to 1e-5 (6
// printed digits), and no temperature leaves the range of the boundary and initial values
// (maximum principle) by more than the surface heating bound.
TEST(PhysicalTravelTime, FrontArrivesAtTheManningTravelTime) {
  const PhysicalReach reach = frontReach(true);
  const PhysicalRun run = runPhysicalReach(reach);
  const PhysicalRun still = runPhysicalReach(frontReach(false));
  ASSERT_TRUE(run.complete && still.complete) << run.program.console << still.program.console;

  std::vector<double> velocity;
  for (int k = 0; k < reach.nodeCount; ++k) {
    const TrapezoidFlow f = manningAt(reach, dischargeAt(reach, k, 0, reach.nodeCount, reach.nodeCount));
    velocity.push_back(f.velocity);
    for (int c : {0, reach.hours - 1}) {
      ASSERT_NEAR(run.depth[k][c], f.depth, 1e-5 * f.depth) << "node " << k;
      ASSERT_NEAR(run.velocity[k][c], f.velocity, 1e-5 * f.velocity) << "node " << k;
    }
  }
  const double expected = travelTime(velocity);

  std::vector<double> rise;
  for (int c = 0; c < reach.hours; ++c)
    rise.push_back(run.temperature[reach.nodeCount - 1][c] - still.temperature[reach.nodeCount - 1][c]);
  ASSERT_GT(rise.back(), 2.0);                // the ramp has passed, diluted to half by groundwater
  const double midRiseAtInlet = 2.0 * kHour;  // halfway up the ramp
  const double arrival = crossingTime(rise, 0.5 * rise.back()) - midRiseAtInlet;
  EXPECT_NEAR(arrival, expected, 0.02 * expected) << "expected " << expected << " s";
  RecordProperty("arrivalSeconds", numberText(arrival));
  RecordProperty("manningTravelTimeSeconds", numberText(expected));

  const double heating = surfaceHeatingBound(reach, run, (reach.hours - 1) * kHour);
  for (int k = 0; k < reach.nodeCount; ++k)
    for (int c = 0; c < reach.hours; ++c) {
      EXPECT_GE(run.temperature[k][c], 15.0 - heating - printedRounding(15.0)) << k << " " << c;
      EXPECT_LE(run.temperature[k][c], 20.0 + heating + printedRounding(20.0)) << k << " " << c;
    }
}

// --- Law 3: Ogata-Banks -------------------------------------------------------------

// A wide, deep rectangle with a uniform flow: constant u and D.
PhysicalReach ogataBanksReach() {
  PhysicalReach reach;
  reach.nodeCount = 3500;
  reach.hours = 3;
  reach.channel = {0.0, 50.0, 3.0, 30.0, 1e-4, 0.0};
  reach.sedimentDepth = 1000.0;
  reach.groundwaterTemperature = 10.0;
  reach.initialTemperature = 10.0;
  HourlyForcing f = quietForcing(20.0);
  f.airTemperature = 17.0;  // water at 10 degrees gains about what water at 20 loses
  f.upstreamDischarge = 30.0;
  reach.forcing = {f};
  return reach;
}

// Law: advection with dispersion from a continuous source; with the inflow stepping from
// T0 = 10 to T1 = 20 at t = 0, (T - T0) / (T1 - T0) = OgataBanks(x, t; u, D), u from our
// Manning depth and D from Fischer's formula (6.8 m2/s, so the rise from 5 to 95 % spans
// some 700 m at one hour and 1000 m at two). Tolerance 0.005 of the step: the surface
// exchange over two hours (bounded from the files below 0.04 K, 0.4 % of the step: calm
// air still carries sensible heat through the wind function's still-air term), the
// discrete sub-steps and the limiter's numerical diffusion (a fraction of a node per
// kilometre against a physical spread of hundreds of metres).
TEST(PhysicalOgataBanks, StepInflowMatchesTheAnalyticProfile) {
  const PhysicalReach reach = ogataBanksReach();
  const PhysicalRun run = runPhysicalReach(reach);
  ASSERT_TRUE(run.complete) << run.program.console;
  const TrapezoidFlow flow = manningAt(reach, 30.0);
  const double dispersion = fischerDispersion(flow, reach.channel.bedSlope);
  const double heating = surfaceHeatingBound(reach, run, 2.0 * kHour);
  EXPECT_LT(heating, 0.04);
  RecordProperty("surfaceHeatingBound", numberText(heating));
  RecordProperty("dispersion", numberText(dispersion));
  for (int c : {1, 2}) {
    const double t = c * kHour;
    double largest = 0.0;
    int spanned = 0;
    for (int k = 1; k < reach.nodeCount; ++k) {
      const double expected = ogataBanks(k, t, flow.velocity, dispersion);
      const double actual = (run.temperature[k][c] - 10.0) / 10.0;
      largest = std::max(largest, std::fabs(actual - expected));
      if (expected > 0.05 && expected < 0.95) ++spanned;
    }
    EXPECT_GT(spanned, 200) << "hour " << c;  // the profile is resolved by many nodes
    EXPECT_LT(largest, 0.005) << "hour " << c << ", u " << flow.velocity << ", D " << dispersion;
    RecordProperty(c == 1 ? "largestErrorAt1h" : "largestErrorAt2h", numberText(largest));
  }
}

// A narrow deep rectangle with little dispersion (D = 0.005 m2/s by Fischer's formula):
// the front of a step at t = 0 is then a few metres wide after an hour.
PhysicalReach sharpFrontReach() {
  PhysicalReach reach = ogataBanksReach();
  reach.nodeCount = 1000;
  reach.hours = 2;
  reach.channel = {0.0, 1.0, 2.0, 0.4, 1e-4, 0.0};
  reach.forcing[0].upstreamDischarge = 0.4;
  return reach;
}

// Position (m) where a profile sampled once per metre first falls through `level`.
double fallingCrossing(const std::vector<double>& profile, double level) {
  for (std::size_t k = 1; k < profile.size(); ++k)
    if (profile[k - 1] >= level && profile[k] < level)
      return k - 1 + (profile[k - 1] - level) / (profile[k - 1] - profile[k]);
  return NAN;
}

// Law: monotone advection keeps a front sharp and inside the range of its two sides. One
// hour after the step (720 m travelled), the 90-10 % width of the front is within 3 m of
// the Ogata-Banks width (15 m; a first-order upwind scheme would add some 10 m), the
// mid-rise within 2 m of the analytic one, and no temperature leaves [10, 20] by more than
// the surface heating bound.
TEST(PhysicalFront, StepStaysSharpAndInsideItsRange) {
  const PhysicalReach reach = sharpFrontReach();
  const PhysicalRun run = runPhysicalReach(reach);
  ASSERT_TRUE(run.complete) << run.program.console;
  const TrapezoidFlow flow = manningAt(reach, 0.4);
  const double dispersion = fischerDispersion(flow, reach.channel.bedSlope);
  std::vector<double> actual, expected;
  for (int k = 0; k < reach.nodeCount; ++k) {
    actual.push_back((run.temperature[k][1] - 10.0) / 10.0);
    expected.push_back(ogataBanks(k, kHour, flow.velocity, dispersion));
  }
  const double width = fallingCrossing(actual, 0.1) - fallingCrossing(actual, 0.9);
  const double analyticWidth = fallingCrossing(expected, 0.1) - fallingCrossing(expected, 0.9);
  EXPECT_GT(analyticWidth, 10.0);
  EXPECT_NEAR(width, analyticWidth, 3.0);
  EXPECT_NEAR(fallingCrossing(actual, 0.5), fallingCrossing(expected, 0.5), 2.0);
  RecordProperty("frontWidth", numberText(width));
  RecordProperty("analyticWidth", numberText(analyticWidth));
  RecordProperty("midRiseLag", numberText(fallingCrossing(expected, 0.5) - fallingCrossing(actual, 0.5)));
  const double heating = surfaceHeatingBound(reach, run, kHour);
  for (int k = 0; k < reach.nodeCount; ++k)
    for (int c = 0; c < reach.hours; ++c) {
      EXPECT_GE(run.temperature[k][c], 10.0 - heating - printedRounding(10.0)) << k << " " << c;
      EXPECT_LE(run.temperature[k][c], 20.0 + heating + printedRounding(20.0)) << k << " " << c;
    }
}

// --- Law 4: tributary mixing --------------------------------------------------------

// A deep rectangle: 2 m3/s at 15 degrees meet 1 m3/s at 24 degrees at node 200.
PhysicalReach mixingReach() {
  PhysicalReach reach;
  reach.nodeCount = 600;
  reach.hours = 4;
  reach.channel = {0.0, 4.0, 4.0, 3.0, 5e-4, 0.0};
  reach.sedimentDepth = 1000.0;
  reach.groundwaterTemperature = 15.0;
  reach.initialTemperature = 15.0;
  reach.tributary2Node = 200;
  HourlyForcing f = quietForcing(15.0);
  f.airTemperature = 18.0;
  f.upstreamDischarge = 2.0;
  f.tributary2Discharge = 1.0;
  f.tributary2Temperature = 24.0;
  reach.forcing = {f};
  return reach;
}

// Law: downstream of a tributary the water is the flow-weighted mean of the two streams,
// (2 x 15 + 1 x 24) / 3 = 18 degrees, from the junction node down; upstream it keeps 15.
// Tolerance 0.01 K, with the surface exchange over the reach's travel time bounded from
// the files below 0.007 K (calm air still carries sensible heat through the wind
// function's still-air term). The two nodes above the junction are left out: dispersion across their 1 m
// faces (A D / dx against Q, about 1 : 12) warms them by 0.2 and 0.015 K, a grid effect
// where the physical reach of dispersion upstream, D / u, is under 0.1 m.
TEST(PhysicalMixing, DownstreamOfATributaryIsTheFlowWeightedMean) {
  const PhysicalReach reach = mixingReach();
  const PhysicalRun run = runPhysicalReach(reach);
  ASSERT_TRUE(run.complete) << run.program.console;
  // Every parcel in the last column entered the reach (upstream or at the junction) less
  // than the Manning travel time of the whole reach before.
  std::vector<double> velocity;
  for (int k = 0; k < reach.nodeCount; ++k)
    velocity.push_back(manningAt(reach, dischargeAt(reach, k, 0, reach.tributary2Node, reach.nodeCount)).velocity);
  EXPECT_LT(surfaceHeatingBound(reach, run, travelTime(velocity)), 0.007);
  const double mixed = flowWeightedMean(2.0, 15.0, 1.0, 24.0);
  const int last = reach.hours - 1;  // 3 h: the mixed water has reached the outlet (about 40 min)
  double largest = 0.0;
  for (int k = 0; k < reach.nodeCount; ++k) {
    if (k == reach.tributary2Node - 1 || k == reach.tributary2Node - 2) continue;
    const double expected = k < reach.tributary2Node ? 15.0 : mixed;
    EXPECT_NEAR(run.temperature[k][last], expected, 0.01) << "node " << k;
    largest = std::max(largest, std::fabs(run.temperature[k][last] - expected));
  }
  RecordProperty("largestDeparture", numberText(largest));
}

// --- Law 5: relaxation to zero surface flux -----------------------------------------

// A shallow, slow reach in constant light and wind: the water needs about 17.5 h to cross it,
// some seven relaxation times or more (rho c h / (dPhi/dT), h = 5 cm, dPhi/dT at least
// 25 W/m2 K from longwave, evaporation, sensible heat and a bed 10 cm down).
PhysicalReach relaxationReach() {
  PhysicalReach reach;
  reach.nodeCount = 600;
  reach.hours = 20;
  reach.channel = {0.0, 1.0, 0.05, 5e-4, 1e-3, 1.0};
  reach.sedimentDepth = 0.1;
  reach.groundwaterTemperature = 14.0;
  reach.initialTemperature = 14.0;
  HourlyForcing f = sunnyForcing();
  f.upstreamDischarge = 5e-4;
  // Diffuse light only, the same at every hour: the beam's reflection and shade follow
  // the sun, which moves with the clock whatever the forcing.
  f.direct = 0.0;
  f.diffuse = 400.0;
  reach.forcing = {f};
  return reach;
}

// Law: under constant weather the water relaxes to the temperature at which the net flux
// Phi vanishes, and stays there. At the outlet after the water has crossed the reach:
// |Phi| below 2 % of its value in the initial state (e^-7 of the initial departure would
// be 0.1 %), and the temperature changes by under 0.01 K in the last hour.
TEST(PhysicalEquilibrium, LongReachRelaxesToZeroNetFlux) {
  const PhysicalReach reach = relaxationReach();
  const PhysicalRun run = runPhysicalReach(reach);
  ASSERT_TRUE(run.complete) << run.program.console;
  const int outlet = reach.nodeCount - 1, last = reach.hours - 1;
  const double initialFlux = run.energyFlux[outlet][0];
  ASSERT_GT(std::fabs(initialFlux), 100.0);
  EXPECT_LT(std::fabs(run.energyFlux[outlet][last]), 0.02 * std::fabs(initialFlux));
  EXPECT_NEAR(run.temperature[outlet][last], run.temperature[outlet][last - 1], 0.01);
  EXPECT_GT(run.temperature[outlet][last], reach.initialTemperature + 3.0);  // it did warm
  RecordProperty("initialFlux", numberText(initialFlux));
  RecordProperty("finalFlux", numberText(run.energyFlux[outlet][last]));
  RecordProperty("finalTemperature", numberText(run.temperature[outlet][last]));
  RecordProperty("lastHourChange", numberText(run.temperature[outlet][last] - run.temperature[outlet][last - 1]));
}

// --- Law 7: the sun's warming on the example reach -----------------------------------

namespace fs = std::filesystem;

// A copy of the bundled example's physical configuration (config_physical.xml and
// in_physical/), starting at `startHour` of its day (the earlier forcing rows left out) for
// `hours` result columns; without radiation when `sun` is false.
void writeExample(const fs::path& folder, int startHour, int hours, bool sun) {
  const fs::path examples = fs::path(CALVORA_SOURCE_DIR) / "examples";
  fs::create_directories(folder / "out_physical");
  fs::create_directories(folder / "in_physical");
  for (const auto& entry : fs::directory_iterator(examples / "in_physical"))
    fs::copy_file(entry.path(), folder / "in_physical" / entry.path().filename(), fs::copy_options::overwrite_existing);
  // Weather and radiation lines of the example's day before the start hour are left out;
  // the radiation of the others is zeroed without sun.
  for (const char* name : {"Weather.dat", "SolarRadiation.dat"}) {
    std::istringstream lines(readWholeFile(examples / "in_physical" / name));
    std::ostringstream kept;
    for (std::string line; std::getline(lines, line);) {
      std::vector<std::string> fields;
      std::istringstream split(line);
      for (std::string field; std::getline(split, field, ',');) fields.push_back(field);
      if (fields.size() > 1 && fields[0] == "20260715" && std::stoi(fields[1]) < startHour) continue;
      if (!sun && std::string(name) == "SolarRadiation.dat" && fields[0] != "Date") fields[2] = fields[3] = "0";
      for (std::size_t f = 0; f < fields.size(); ++f) kept << (f ? "," : "") << fields[f];
      kept << "\n";
    }
    writeWholeFile(folder / "in_physical" / name, kept.str());
  }
  // Inflow.dat: the header and the row of tributary nodes, then one row per hour from 00:00.
  std::istringstream lines(readWholeFile(examples / "in_physical" / "Inflow.dat"));
  std::ostringstream kept;
  int index = 0;
  for (std::string line; std::getline(lines, line); ++index)
    if (index < 2 || index - 2 >= startHour) kept << line << "\n";
  writeWholeFile(folder / "in_physical" / "Inflow.dat", kept.str());

  std::string config = readWholeFile(examples / "config_physical.xml");
  auto set = [&config](const std::string& name, const std::string& value) {
    const std::size_t at = config.find(" " + name + "=\"");
    ASSERT_NE(at, std::string::npos) << name;
    const std::size_t begin = at + name.size() + 3, end = config.find('"', begin);
    config.replace(begin, end - begin, value);
  };
  set("methodology", "4");
  set("timeSteps", std::to_string(hours));
  set("startHour", std::to_string(startHour));
  writeWholeFile(folder / "config.xml", config);
}

// Morphology.dat column values interpolated linearly at node k (k metres).
std::vector<double> exampleChannelColumn(int column, int nodeCount) {
  std::istringstream lines(readWholeFile(fs::path(CALVORA_SOURCE_DIR) / "examples" / "in_physical" / "Morphology.dat"));
  std::vector<double> distance, value;
  std::string line;
  std::getline(lines, line);  // header
  while (std::getline(lines, line)) {
    std::vector<std::string> fields;
    std::istringstream split(line);
    for (std::string field; std::getline(split, field, ',');) fields.push_back(field);
    if (fields.size() < 12) continue;
    distance.push_back(std::stod(fields[1]));
    value.push_back(std::stod(fields[column - 1]));
  }
  std::vector<double> atNodes;
  std::size_t j = 0;
  for (int k = 0; k < nodeCount; ++k) {
    while (j + 2 < distance.size() && distance[j + 1] < k) ++j;
    const double f = (k - distance[j]) / (distance[j + 1] - distance[j]);
    atNodes.push_back(value[j] + f * (value[j + 1] - value[j]));
  }
  return atNodes;
}

// A field written hourly at every node, read at position x (m) and time t (s) by bilinear
// interpolation (the forcing, and with it the hydraulics, is linear between hours).
double fieldAt(const ResultMatrix& m, double x, double t) {
  const int nodes = static_cast<int>(m.size()), hours = static_cast<int>(m[0].size());
  x = std::clamp(x, 0.0, nodes - 1.0);
  const double c = std::clamp(t / kHour, 0.0, hours - 1.0);
  const int k = std::min(static_cast<int>(x), nodes - 2), j = std::min(static_cast<int>(c), hours - 2);
  const double fx = x - k, fc = c - j;
  return (1 - fx) * ((1 - fc) * m[k][j] + fc * m[k][j + 1]) + fx * ((1 - fc) * m[k + 1][j] + fc * m[k + 1][j + 1]);
}

// The warming (K) that a heat flux (W/m2 of water surface, written hourly at every node)
// gives the parcel of water that reaches the outlet at `arrival` s, from the written files
// only: the parcel is traced back along 2D_Velocity.csv to the upstream end (or to the
// start of the run), then carried forward, gaining flux x W / (rho c A) per second (A from
// 2D_Depth.csv on the Morphology trapezoid) and losing its excess in proportion where the
// discharge u A grows (tributaries and groundwater bring water that the flux has not
// warmed).
double parcelWarming(const PhysicalRun& run, const ResultMatrix& area, const ResultMatrix& flux, double arrival) {
  const int nodes = static_cast<int>(run.velocity.size());
  ResultMatrix heating = area, discharge = area;
  for (int k = 0; k < nodes; ++k)
    for (std::size_t c = 0; c < area[k].size(); ++c) {
      heating[k][c] = flux[k][c] * run.topWidth[k][c] / (kWaterHeatCapacity * area[k][c]);
      discharge[k][c] = run.velocity[k][c] * area[k][c];
    }
  struct Point {
    double x, t;
  };
  const double dt = 5.0;
  std::vector<Point> path{{nodes - 1.0, arrival}};
  while (path.back().x > 0.0 && path.back().t > 0.0) {
    const Point p = path.back();
    const double half = p.x - 0.5 * dt * fieldAt(run.velocity, p.x, p.t);
    path.push_back({p.x - dt * fieldAt(run.velocity, half, p.t - 0.5 * dt), p.t - dt});
  }
  double warming = 0.0;
  for (std::size_t i = path.size() - 1; i > 0; --i) {
    const Point from = path[i], to = path[i - 1];
    warming += 0.5 * dt * (fieldAt(heating, from.x, from.t) + fieldAt(heating, to.x, to.t));
    const double before = fieldAt(discharge, from.x, from.t), after = fieldAt(discharge, to.x, to.t);
    if (after > before) warming *= before / after;
  }
  return warming;
}

// The example from 11:00 for 7 hours with and without radiation, run once for both tests
// below, and the flow area of the sunny run (the Morphology trapezoid at the written depth).
struct ExampleSunRuns {
  static constexpr int startHour = 11, hours = 7, nodes = 2000;
  PhysicalRun sunny, dark;
  ResultMatrix area;
  bool complete = false;
};

const ExampleSunRuns& exampleSunRuns() {
  static const ExampleSunRuns runs = [] {
    ExampleSunRuns r;
    for (bool sun : {true, false}) {
      TempFolder folder;
      writeExample(folder.path(), r.startHour, r.hours, sun);
      ProgramResult program = runProgram(folder.path(), "config.xml");
      (sun ? r.sunny : r.dark) = readPhysicalRun(folder.path() / "out_physical", std::move(program), r.nodes, r.hours);
    }
    r.complete = r.sunny.complete && r.dark.complete;
    if (!r.complete) return r;
    const std::vector<double> bottom = exampleChannelColumn(4, r.nodes), side = exampleChannelColumn(12, r.nodes);
    r.area = r.sunny.depth;
    for (int k = 0; k < r.nodes; ++k)
      for (int c = 0; c < r.hours; ++c) r.area[k][c] = trapezoidAt(bottom[k], side[k], r.sunny.depth[k][c]).area;
    return r;
  }();
  return runs;
}

double outletSunWarming(const ExampleSunRuns& r, int column) {
  return r.sunny.temperature[r.nodes - 1][column] - r.dark.temperature[r.nodes - 1][column];
}

// Law: the afternoon warming of the example reach by the sun (the outlet temperature
// minus that of the same run without radiation) agrees with the absorbed shortwave
// integrated along the water's path, from the written files, within 20 %: the surplus
// heat of the sunlit water is partly given back (longwave, evaporation, air and bed, some
// 20 W/m2 K over the hour or so the water takes through the reach; 5 % measured) and
// spread by dispersion, neither of which the integral follows. The run starts at 11:00;
// the parcels reaching the outlet from 13:00 entered the reach after it.
TEST(PhysicalExampleSun, AfternoonWarmingFollowsTheAbsorbedShortwave) {
  const ExampleSunRuns& r = exampleSunRuns();
  ASSERT_TRUE(r.complete) << r.sunny.program.console << r.dark.program.console;
  for (int c = 2; c < r.hours; ++c) {
    const double expected = parcelWarming(r.sunny, r.area, r.sunny.shortwave, c * kHour);
    EXPECT_GT(expected, 0.3) << r.startHour + c << ":00";  // the sun matters
    EXPECT_NEAR(outletSunWarming(r, c), expected, 0.2 * expected) << r.startHour + c << ":00";
    RecordProperty("warmingAt" + std::to_string(r.startHour + c),
                   numberText(outletSunWarming(r, c)) + " of " + numberText(expected));
  }
}

// Law: the same warming equals what the difference of the two runs' net fluxes
// (2D_EnergyFlux.csv) gives the water along its path: a heat budget of the moving parcel
// from the written files. Tolerance 5 %: dispersion, which the parcel does not follow, and
// the bilinear reading of hourly files along the path (measured 0.0 to 1.8 %). The top
// width written is that of the same trapezoid (to the printed digits).
TEST(PhysicalExampleSun, AfternoonWarmingFollowsTheNetFluxAlongThePath) {
  const ExampleSunRuns& r = exampleSunRuns();
  ASSERT_TRUE(r.complete) << r.sunny.program.console << r.dark.program.console;
  const std::vector<double> bottom = exampleChannelColumn(4, r.nodes), side = exampleChannelColumn(12, r.nodes);
  for (int k = 0; k < r.nodes; ++k)
    for (int c = 0; c < r.hours; ++c) {
      const double width = trapezoidAt(bottom[k], side[k], r.sunny.depth[k][c]).topWidth;
      ASSERT_NEAR(r.sunny.topWidth[k][c], width, 1e-4 * width) << "node " << k << ", column " << c;
    }
  ResultMatrix extra = r.sunny.energyFlux;
  for (int k = 0; k < r.nodes; ++k)
    for (int c = 0; c < r.hours; ++c) extra[k][c] -= r.dark.energyFlux[k][c];
  for (int c = 2; c < r.hours; ++c) {
    const double expected = parcelWarming(r.sunny, r.area, extra, c * kHour);
    EXPECT_GT(expected, 0.2) << r.startHour + c << ":00";
    EXPECT_NEAR(outletSunWarming(r, c), expected, 0.05 * expected) << r.startHour + c << ":00";
    RecordProperty("warmingAt" + std::to_string(r.startHour + c),
                   numberText(outletSunWarming(r, c)) + " of " + numberText(expected));
  }
}

// --- Refusals ----------------------------------------------------------------------

// Inputs the scheme cannot carry out: refused before the run, status 2, the reason on the
// console naming the node (or forcing row) and the value, no result file.
TEST(PhysicalRefusals, ImpossibleChannelsAndDischargesAreRefused) {
  struct Case {
    const char* what;
    void (*change)(PhysicalReach&);
    std::vector<std::string> named;  // fragments the message must hold
  };
  const Case cases[] = {
      {"zero bed slope", [](PhysicalReach& r) { r.channel.bedSlope = 0.0; }, {"Morphology.dat", "node 0", " 0;"}},
      {"negative bed slope", [](PhysicalReach& r) { r.channel.bedSlope = -0.001; }, {"node 0", "-0.001"}},
      {"bed slope reaching zero between rows",  // rows at 0, 50 and 100 m: 0.001, -0.001, 0.001
       [](PhysicalReach& r) {
         r.channelRows = {r.channel, r.channel, r.channel};
         r.channelRows[1].distance = 50.0;
         r.channelRows[1].bedSlope = -0.001;
         r.channelRows[2].distance = 100.0;
       },
       {"node 25"}},
      {"zero reference discharge", [](PhysicalReach& r) { r.channel.referenceDischarge = 0.0; }, {"node 0", "0 m3/s"}},
      {"negative reference discharge", [](PhysicalReach& r) { r.channel.referenceDischarge = -1.0; }, {"-1 m3/s"}},
      {"no area at the reference depth",
       [](PhysicalReach& r) {
         r.channel.bottomWidth = 0.0;
         r.channel.sideSlope = 0.0;
       },
       {"node 0", "area"}},
      {"zero reference depth", [](PhysicalReach& r) { r.channel.referenceDepth = 0.0; }, {"node 0", "area"}},
      {"upstream discharge falls to zero",
       [](PhysicalReach& r) {
         r.forcing.push_back(r.forcing.back());
         r.forcing.back().upstreamDischarge = 0.0;
       },
       {"node 0", "row 2", "0 m3/s"}},
      // 1 m3/s less 1.5 x k / 100: the first node without water is node 67 (-0.005 m3/s).
      {"groundwater takes all the water",
       [](PhysicalReach& r) { r.groundwaterAccretion = -1.5; },
       {"node 67", "row 1", "-0.005"}},
  };
  for (const Case& c : cases) {
    PhysicalReach reach;
    reach.nodeCount = 100;
    reach.hours = 3;
    c.change(reach);
    TempFolder folder;
    writePhysicalReach(folder.path(), reach);
    const ProgramResult result = runProgram(folder.path(), "config.xml");
    EXPECT_EQ(result.exitStatus, 2) << c.what;
    const std::size_t at = result.console.find("Simulation could not be run. ");
    ASSERT_NE(at, std::string::npos) << c.what << "\n" << result.console;
    const std::string message = result.console.substr(at, result.console.find('\n', at) - at);
    for (const std::string& fragment : c.named)
      EXPECT_NE(message.find(fragment), std::string::npos) << c.what << ": " << message;
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "out" / "2D_Temperature.csv")) << c.what;
  }
}

}  // namespace
}  // namespace calvora::testing
