// Validation of the physical scheme (methodology 4) through the program on small
// generated reaches: conservation of heat, the travel time of a front, the Ogata-Banks
// solution, tributary mixing, relaxation to zero surface flux and the refusals. Every
// expected value is computed here from the inputs (Manning by bisection, Fischer's
// dispersion, analytic solutions) or from the written files; never from the scheme's code.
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

// Forcing under which a deep channel exchanges almost no heat with the air and the bed:
// no radiation, calm, saturated overcast air at the water's temperature. Each test that
// needs it bounds what remains from the written fluxes (surfaceHeatingBound).
HourlyForcing quietForcing(double temperature) {
  HourlyForcing f;
  f.airTemperature = temperature;
  f.windSpeed = 0.0;
  f.cloudCover = 1.0;
  f.relativeHumidity = 100.0;
  f.upstreamTemperature = temperature;
  return f;
}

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

// Manning normal flow at node k of a reach with a uniform channel.
TrapezoidFlow manningAt(const PhysicalReach& reach, double discharge) {
  const ChannelRow& c = reach.channel;
  const double n = fittedRoughness(c.bottomWidth, c.sideSlope, c.bedSlope, c.referenceDepth, c.referenceDischarge);
  return normalFlow(c.bottomWidth, c.sideSlope, c.bedSlope, n, discharge);
}

// Discharge at node k (k metres) at forcing row r: inflow 1, linear groundwater
// accretion, tributaries from their node down (`firstNodeOfTributary` in 0-based nodes).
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

std::vector<double> row(const ResultMatrix& m, int k) { return m[k]; }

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
// and losing) and a warm tributary, with an upstream temperature that swings over the run.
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
  HourlyForcing f = sunnyForcing();
  f.upstreamDischarge = 0.5;
  f.tributary2Discharge = 0.2;
  f.tributary2Temperature = 22.0;
  reach.forcing.clear();
  for (double t : {14.0, 17.0, 15.0, 13.0, 16.0}) {
    f.upstreamTemperature = t;
    f.airTemperature = t + 10.0;
    reach.forcing.push_back(f);
  }
  return reach;
}

// Law: the change of the heat stored in the reach equals what advection, the surface,
// the bed, groundwater and tributaries brought. Tolerance 1e-9 of the largest term: the
// finite volumes conserve heat exactly, only rounding remains. The printed terms are
// checked against figures computed from the inputs and the written files (advected in,
// groundwater and tributary heat as rho c Q T over the run, stored heat as rho c sum A dT),
// to 1e-4 of the largest term (the 6-digit result files, hourly interpolation of the forcing).
TEST(PhysicalHeatBudget, ClosesOnAReachWithEveryHeatPath) {
  GTEST_SKIP() << "waits on the physical scheme";
  for (double accretion : {0.15, -0.1}) {
    const PhysicalReach reach = budgetReach(accretion);
    const PhysicalRun run = runPhysicalReach(reach);
    ASSERT_TRUE(run.complete) << run.program.console;
    const HeatBudget& b = run.budget;
    const double largest = b.largestTerm();
    EXPECT_LE(std::fabs(b.closure), 1e-9) << accretion;
    EXPECT_LE(std::fabs(b.residual()), 1e-9 * largest) << accretion;

    // Every path carries heat, in the direction the inputs give it.
    EXPECT_GT(b.surface, 0.0);  // sun and warm air
    EXPECT_LT(b.bed, 0.0);      // bed at 10 degrees under water at 13 to 22
    EXPECT_GT(b.tributaries, 0.0);
    if (accretion > 0.0) {
      EXPECT_GT(b.groundwater, 0.0);
    } else {
      EXPECT_LT(b.groundwater, 0.0);  // a losing reach takes its water at the local temperature
    }

    const double duration = (reach.hours - 1) * kHour;
    const double mega = kWaterHeatCapacity / 1e6;
    double upstreamIntegral = 0.0;  // integral of T_up dt, T_up linear between rows
    for (int r = 0; r + 1 < reach.hours; ++r)
      upstreamIntegral +=
          0.5 * (forcingAt(reach, r).upstreamTemperature + forcingAt(reach, r + 1).upstreamTemperature) * kHour;
    const HourlyForcing f = forcingAt(reach, 0);
    EXPECT_NEAR(b.advectedIn, mega * f.upstreamDischarge * upstreamIntegral, 1e-4 * largest);
    EXPECT_NEAR(b.tributaries, mega * f.tributary2Discharge * f.tributary2Temperature * duration, 1e-4 * largest);
    if (accretion > 0.0) {
      EXPECT_NEAR(b.groundwater, mega * accretion * reach.groundwaterTemperature * duration, 1e-4 * largest);
    }
    double stored = 0.0;
    for (int k = 0; k < reach.nodeCount; ++k) {
      const TrapezoidFlow s = trapezoidAt(reach.channel.bottomWidth, reach.channel.sideSlope, run.depth[k][0]);
      stored += s.area * (run.temperature[k][reach.hours - 1] - run.temperature[k][0]);
    }
    EXPECT_NEAR(b.stored, mega * stored, 1e-4 * largest);
  }
}

// --- Law 2: a front travels at the Manning velocity -----------------------------------

// A deep trapezoid whose discharge doubles along the reach with groundwater at the initial
// temperature; the upstream water warms from 15 to 20 degrees between hours 1 and 3.
PhysicalReach frontReach() {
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
    HourlyForcing f = quietForcing(t);
    f.airTemperature = 17.5;
    f.upstreamDischarge = 1.5;
    reach.forcing.push_back(f);
  }
  return reach;
}

// Law: with the surface exchange negligible, the upstream temperature arrives at the
// outlet after the travel time sum dx / u, u = Q / A from Manning's normal depth (our own
// bisection) at each node's discharge. The upstream ramp is linear in time, so the
// outlet's hourly samples are linear around its mid-rise and the crossing time is exact to
// the dispersion (D / u of a few metres over 1200 m). Tolerance 2 %: the rounding of the
// 6-digit files and the limiter's spreading of the ramp ends (not at the mid-rise).
// The hydraulics (depth and velocity files) are checked against the same Manning figures
// to 1e-5 (6 printed digits), and no temperature leaves the range of the boundary and
// initial values (maximum principle) by more than the surface heating bound.
TEST(PhysicalTravelTime, FrontArrivesAtTheManningTravelTime) {
  GTEST_SKIP() << "waits on the physical scheme";
  const PhysicalReach reach = frontReach();
  const PhysicalRun run = runPhysicalReach(reach);
  ASSERT_TRUE(run.complete) << run.program.console;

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

  const double heating = surfaceHeatingBound(reach, run, (reach.hours - 1) * kHour);
  EXPECT_LT(heating, 0.01);  // against a 5 K ramp diluted to 2.5 K at the outlet

  const std::vector<double> outlet = row(run.temperature, reach.nodeCount - 1);
  const double low = 15.0, high = outlet.back();
  ASSERT_GT(high, 17.0);                                   // the ramp has passed
  const double midRiseAtInlet = 2.0 * kHour;               // halfway up the ramp
  const double arrival = crossingTime(outlet, 0.5 * (low + high)) - midRiseAtInlet;
  EXPECT_NEAR(arrival, expected, 0.02 * expected) << "expected " << expected << " s";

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
  reach.channel = {0.0, 50.0, 2.0, 20.0, 1e-4, 0.0};
  reach.sedimentDepth = 1000.0;
  reach.groundwaterTemperature = 10.0;
  reach.initialTemperature = 10.0;
  HourlyForcing f = quietForcing(20.0);
  f.airTemperature = 15.0;
  f.upstreamDischarge = 20.0;
  reach.forcing = {f};
  return reach;
}

// Law: advection with dispersion from a continuous source; with the inflow stepping from
// T0 = 10 to T1 = 20 at t = 0, (T - T0) / (T1 - T0) = OgataBanks(x, t; u, D), u from our
// Manning depth and D from Fischer's formula (about 12 m2/s, so the profile spans some
// 400 m at one hour and 600 m at two). Tolerance 0.01 of the step: the surface exchange
// over two hours (bounded from the files, about 0.1 % here), the discrete sub-steps and
// the limiter's numerical diffusion (a fraction of a node per kilometre against a
// physical spread of hundreds of metres).
TEST(PhysicalOgataBanks, StepInflowMatchesTheAnalyticProfile) {
  GTEST_SKIP() << "waits on the physical scheme";
  const PhysicalReach reach = ogataBanksReach();
  const PhysicalRun run = runPhysicalReach(reach);
  ASSERT_TRUE(run.complete) << run.program.console;
  const TrapezoidFlow flow = manningAt(reach, 20.0);
  const double dispersion = fischerDispersion(flow, reach.channel.bedSlope);
  EXPECT_LT(surfaceHeatingBound(reach, run, 2.0 * kHour), 0.02);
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
    EXPECT_LT(largest, 0.01) << "hour " << c << ", u " << flow.velocity << ", D " << dispersion;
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
// (2 x 15 + 1 x 24) / 3 = 18 degrees; upstream it keeps 15. Tolerance 0.01 K, with the
// surface exchange over the run bounded from the files below 0.005 K. The nodes within
// 50 m of the junction are left out (the node at which the inflow enters, and longitudinal
// dispersion over D / u, under a metre here).
TEST(PhysicalMixing, DownstreamOfATributaryIsTheFlowWeightedMean) {
  GTEST_SKIP() << "waits on the physical scheme";
  const PhysicalReach reach = mixingReach();
  const PhysicalRun run = runPhysicalReach(reach);
  ASSERT_TRUE(run.complete) << run.program.console;
  EXPECT_LT(surfaceHeatingBound(reach, run, (reach.hours - 1) * kHour), 0.005);
  const double mixed = flowWeightedMean(2.0, 15.0, 1.0, 24.0);
  const int last = reach.hours - 1;  // 3 h: the mixed water has reached the outlet (about 40 min)
  for (int k = 0; k < reach.nodeCount; ++k) {
    if (std::abs(k - reach.tributary2Node) < 50) continue;
    EXPECT_NEAR(run.temperature[k][last], k < reach.tributary2Node ? 15.0 : mixed, 0.01) << "node " << k;
  }
}

// --- Law 5: relaxation to zero surface flux -----------------------------------------

// A shallow, slow reach in constant sun and wind: the water needs about 16 h to cross it,
// eight relaxation times (rho c h / (dPhi/dT) with about 30 W/m2 K from longwave,
// sensible heat and a thin bed layer at 5 cm depth).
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
  reach.forcing = {f};
  return reach;
}

// Law: under constant weather the water relaxes to the temperature at which the net flux
// Phi vanishes, and stays there. At the outlet after the water has crossed the reach:
// |Phi| below 2 % of its value in the initial state (e^-8 of the initial departure, plus
// the dispersion of a slow front), and the temperature changes by under 0.01 K in the
// last hour.
TEST(PhysicalEquilibrium, LongReachRelaxesToZeroNetFlux) {
  GTEST_SKIP() << "waits on the physical scheme";
  const PhysicalReach reach = relaxationReach();
  const PhysicalRun run = runPhysicalReach(reach);
  ASSERT_TRUE(run.complete) << run.program.console;
  const int outlet = reach.nodeCount - 1, last = reach.hours - 1;
  const double initialFlux = run.energyFlux[outlet][0];
  ASSERT_GT(std::fabs(initialFlux), 100.0);
  EXPECT_LT(std::fabs(run.energyFlux[outlet][last]), 0.02 * std::fabs(initialFlux));
  EXPECT_NEAR(run.temperature[outlet][last], run.temperature[outlet][last - 1], 0.01);
  EXPECT_GT(run.temperature[outlet][last], reach.initialTemperature + 3.0);  // it did warm
}

// --- Law 7: the sun's warming on the example reach -----------------------------------

namespace fs = std::filesystem;

// A copy of the bundled example with the physical scheme, starting at `startHour` of its
// day (the earlier forcing rows left out) for `hours` result columns; without radiation
// when `sun` is false.
void writeExample(const fs::path& folder, int startHour, int hours, bool sun) {
  const fs::path examples = fs::path(CALVORA_SOURCE_DIR) / "examples";
  fs::create_directories(folder / "out");
  for (const auto& entry : fs::directory_iterator(examples / "in"))
    fs::copy_file(entry.path(), folder / "in" / entry.path().filename(), fs::copy_options::overwrite_existing);
  // Weather and radiation lines of the example's day before the start hour are left out;
  // the radiation of the others is zeroed without sun.
  for (const char* name : {"Weather.dat", "SolarRadiation.dat"}) {
    std::istringstream lines(readWholeFile(examples / "in" / name));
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
    writeWholeFile(folder / "in" / name, kept.str());
  }
  // Inflow.dat: the header and the row of tributary nodes, then one row per hour from 00:00.
  std::istringstream lines(readWholeFile(examples / "in" / "Inflow.dat"));
  std::ostringstream kept;
  int index = 0;
  for (std::string line; std::getline(lines, line); ++index)
    if (index < 2 || index - 2 >= startHour) kept << line << "\n";
  writeWholeFile(folder / "in" / "Inflow.dat", kept.str());

  std::string config = readWholeFile(examples / "config.xml");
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
  std::istringstream lines(readWholeFile(fs::path(CALVORA_SOURCE_DIR) / "examples" / "in" / "Morphology.dat"));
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

// The warming (K) that the absorbed shortwave gives the parcel of water that reaches the
// outlet at `arrival` s, from the written files only: the parcel is traced back along
// 2D_Velocity.csv to the upstream end (or to the start of the run), then carried forward,
// gaining Phi_sw W / (rho c A) per second (A from 2D_Depth.csv on the Morphology trapezoid)
// and losing its excess in proportion where the discharge u A grows (tributaries and
// groundwater bring water the sun has not warmed in the run without sun either).
double shortwaveWarmingOfParcel(const PhysicalRun& run, const ResultMatrix& area, double arrival) {
  const int nodes = static_cast<int>(run.velocity.size());
  ResultMatrix heating = area, discharge = area;
  for (int k = 0; k < nodes; ++k)
    for (std::size_t c = 0; c < area[k].size(); ++c) {
      heating[k][c] = run.shortwave[k][c] * run.topWidth[k][c] / (kWaterHeatCapacity * area[k][c]);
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

// Law: the afternoon warming of the example reach by the sun (the outlet temperature
// minus that of the same run without radiation) agrees with the absorbed shortwave
// integrated along the water's path, from the written files, within 20 %: the surplus
// heat of the sunlit water is partly given back (longwave, evaporation, air and bed at
// some 20-30 W/m2 K over the hour or so the water takes through the reach) and spread by
// dispersion, neither of which the integral follows. The run starts at 11:00; the
// parcels reaching the outlet from 13:00 entered the reach after it.
TEST(PhysicalExampleSun, AfternoonWarmingFollowsTheAbsorbedShortwave) {
  GTEST_SKIP() << "waits on the physical scheme";
  const int startHour = 11, hours = 7, nodes = 2000;
  PhysicalRun runs[2];
  for (bool sun : {true, false}) {
    TempFolder folder;
    writeExample(folder.path(), startHour, hours, sun);
    ProgramResult program = runProgram(folder.path(), "config.xml");
    runs[sun ? 0 : 1] = readPhysicalRun(folder.path() / "out", std::move(program), nodes, hours);
    ASSERT_TRUE(runs[sun ? 0 : 1].complete) << runs[sun ? 0 : 1].program.console;
  }
  const PhysicalRun& sunny = runs[0];
  const std::vector<double> bottom = exampleChannelColumn(4, nodes), side = exampleChannelColumn(12, nodes);
  ResultMatrix area = sunny.depth;
  for (int k = 0; k < nodes; ++k)
    for (int c = 0; c < hours; ++c) {
      const TrapezoidFlow f = trapezoidAt(bottom[k], side[k], sunny.depth[k][c]);
      area[k][c] = f.area;
      ASSERT_NEAR(sunny.topWidth[k][c], f.topWidth, 1e-4 * f.topWidth) << "node " << k;  // the same trapezoid
    }
  for (int c = 2; c < hours; ++c) {
    const double observed = sunny.temperature[nodes - 1][c] - runs[1].temperature[nodes - 1][c];
    const double expected = shortwaveWarmingOfParcel(sunny, area, c * kHour);
    EXPECT_GT(expected, 0.3) << startHour + c << ":00";  // the sun matters
    EXPECT_NEAR(observed, expected, 0.2 * expected) << startHour + c << ":00";
  }
}

// --- Refusals ----------------------------------------------------------------------

// Inputs the scheme cannot carry out: refused before the run, status 2, the reason on the
// console, no result file.
TEST(PhysicalRefusals, ImpossibleChannelsAndDischargesAreRefused) {
  GTEST_SKIP() << "waits on the physical scheme";
  struct Case {
    const char* what;
    void (*change)(PhysicalReach&);
  };
  const Case cases[] = {
      {"zero bed slope", [](PhysicalReach& r) { r.channel.bedSlope = 0.0; }},
      {"negative bed slope", [](PhysicalReach& r) { r.channel.bedSlope = -0.001; }},
      {"zero reference discharge", [](PhysicalReach& r) { r.channel.referenceDischarge = 0.0; }},
      {"negative reference discharge", [](PhysicalReach& r) { r.channel.referenceDischarge = -1.0; }},
      {"no area at the reference depth", [](PhysicalReach& r) {
         r.channel.bottomWidth = 0.0;
         r.channel.sideSlope = 0.0;
       }},
      {"zero reference depth", [](PhysicalReach& r) { r.channel.referenceDepth = 0.0; }},
      {"upstream discharge falls to zero", [](PhysicalReach& r) {
         r.forcing.push_back(r.forcing.back());
         r.forcing.back().upstreamDischarge = 0.0;
       }},
      {"groundwater takes all the water", [](PhysicalReach& r) { r.groundwaterAccretion = -1.5; }},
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
    EXPECT_NE(result.console.find("Simulation could not be run. "), std::string::npos) << c.what << "\n"
                                                                                         << result.console;
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "out" / "2D_Temperature.csv")) << c.what;
  }
}

}  // namespace
}  // namespace calvora::testing
