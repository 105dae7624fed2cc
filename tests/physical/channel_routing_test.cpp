// The kinematic-wave routing of the physical scheme's channel, on uniform reaches built
// here. Laws, each computed independently of the program: a steady flow is Manning's
// normal flow (found by bisection) and stays so to the bit; the water the cells store is
// what entered less what left; a flood wave's peak travels at the kinematic celerity
// dQ/dA of Manning's discharge (by finite differences of Manning's formula); a rise far
// faster than the cells can take stays positive and below the new flow, and settles on
// its normal flow; an abstraction larger than the water arriving is named by its cell.
#include "physical/channel_routing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "physical/reference_solutions.h"

namespace calvora {
namespace {

using testing::manningDischarge;
using testing::normalFlow;
using testing::trapezoidAt;

struct Channel {
  double bottomWidth = 10.0, sideSlope = 2.0, slope = 1e-3, roughness = 0.035;
};

PhysicalReach uniformReach(const Channel& c, int cells, double cellLength) {
  PhysicalReach reach;
  reach.nodeCount = cells;
  reach.nodeLength = cellLength;
  reach.section.assign(static_cast<std::size_t>(cells), Trapezoid{c.bottomWidth, c.sideSlope});
  reach.bedSlope.assign(static_cast<std::size_t>(cells), c.slope);
  reach.roughness.assign(static_cast<std::size_t>(cells), c.roughness);
  return reach;
}

// The speed of a small flood wave on the channel at a discharge: dQ/dA by central
// differences of Manning's formula around the normal depth.
double kinematicCelerity(const Channel& c, double discharge) {
  const double y = normalFlow(c.bottomWidth, c.sideSlope, c.slope, c.roughness, discharge).depth;
  const double h = 1e-5 * y;
  const double dq = manningDischarge(c.bottomWidth, c.sideSlope, c.slope, c.roughness, y + h) -
                    manningDischarge(c.bottomWidth, c.sideSlope, c.slope, c.roughness, y - h);
  const double da = trapezoidAt(c.bottomWidth, c.sideSlope, y + h).area - trapezoidAt(c.bottomWidth, c.sideSlope, y - h).area;
  return dq / da;
}

TEST(ChannelRouting, SteadyFlowIsManningsNormalFlowAndStaysItToTheBit) {
  const Channel c;
  const PhysicalReach reach = uniformReach(c, 200, 25.0);
  // 3 m3/s in, groundwater bringing 1 l/s to every cell: cell i discharges what reaches
  // it, summed in the order the routing sweeps the cells.
  const Series lateral(200, 0.001);
  Series discharge(200);
  double face = 3.0;
  for (std::size_t i = 0; i < 200; ++i) discharge[i] = face += lateral[i];
  ChannelFlow flow = steadyChannelFlow(reach, discharge);
  for (std::size_t i : {0u, 99u, 199u}) {
    const testing::TrapezoidFlow f = normalFlow(c.bottomWidth, c.sideSlope, c.slope, c.roughness, discharge[i]);
    EXPECT_NEAR(flow.depth[i], f.depth, 1e-12 * f.depth) << i;
    EXPECT_NEAR(flow.velocity[i], f.velocity, 1e-12 * f.velocity) << i;
    EXPECT_NEAR(flow.topWidth[i], f.topWidth, 1e-12 * f.topWidth) << i;
    EXPECT_NEAR(flow.dispersion[i], testing::fischerDispersion(f, c.slope), 1e-9 * flow.dispersion[i]) << i;
  }
  const ChannelFlow steady = flow;
  for (int step = 0; step < 500; ++step) {
    const RoutingStep s = routeChannelFlow(reach, RoutingInflow{3.0, lateral}, 60.0, flow);
    ASSERT_FALSE(s.dryCell);
    ASSERT_EQ(s.outflow, discharge.back());
  }
  EXPECT_EQ(flow.area, steady.area);
  EXPECT_EQ(flow.depth, steady.depth);
  EXPECT_EQ(flow.velocity, steady.velocity);
  EXPECT_EQ(flow.dispersion, steady.dispersion);
}

// A day of hydropeaking with groundwater gained and water abstracted along the way, on
// steps from a minute to an hour: the cells' water changes by what entered less what
// left, to rounding.
TEST(ChannelRouting, StoredWaterIsWhatEnteredLessWhatLeft) {
  const Channel c;
  for (const auto& [cells, cellLength, dt] : {std::tuple{2000, 1.0, 60.0}, std::tuple{400, 50.0, 300.0},
                                              std::tuple{100, 200.0, 3600.0}}) {
    const PhysicalReach reach = uniformReach(c, cells, cellLength);
    Series lateral(static_cast<std::size_t>(cells), 2e-4 * cellLength / 50.0);
    lateral[static_cast<std::size_t>(cells / 2)] = -0.6;  // an abstraction half way
    ChannelFlow flow = steadyChannelFlow(reach, [&] {
      Series q(static_cast<std::size_t>(cells));
      double face = 1.0;
      for (std::size_t i = 0; i < q.size(); ++i) q[i] = face += lateral[i];
      return q;
    }());
    const auto stored = [&] {
      double v = 0.0;
      for (double a : flow.area) v += a * cellLength;
      return v;
    };
    const double before = stored();
    double entered = 0.0, left = 0.0, largest = before;
    const auto steps = static_cast<int>(86400.0 / dt);
    for (int k = 0; k < steps; ++k) {
      const double hour = (k + 0.5) * dt / 3600.0;
      // 1 m3/s, 10 m3/s from 6:00 to 10:00 and from 16:00 to 20:00, 15-minute ramps.
      const auto release = [](double h, double from) { return std::clamp((h - from) * 4.0, 0.0, 1.0); };
      const double upstream =
          1.0 + 9.0 * (release(hour, 5.75) - release(hour, 10.0) + release(hour, 15.75) - release(hour, 20.0));
      const RoutingStep s = routeChannelFlow(reach, RoutingInflow{upstream, lateral}, dt, flow);
      ASSERT_FALSE(s.dryCell) << cellLength << " m, step " << k;
      double sideways = 0.0;
      for (double q : lateral) sideways += q;
      entered += dt * (upstream + sideways);
      left += dt * s.outflow;
      largest = std::max(largest, entered);
    }
    EXPECT_NEAR(stored() - before, entered - left, 1e-12 * largest) << cellLength << " m cells, " << dt << " s steps";
  }
}

// A flood wave of +20 % over an hour's spread (a Gaussian in time) entering 10 km of
// channel: its peak reaches the outlet after L / c, c = dQ/dA at the peak's discharge,
// within 5 %, on cells of 1 m and 50 m and steps of a minute and five minutes.
TEST(ChannelRouting, FloodPeakTravelsAtTheKinematicCelerity) {
  const Channel c;
  const double length = 10000.0, base = 5.0;
  for (const auto& [cellLength, dt] : {std::pair{1.0, 60.0}, std::pair{50.0, 60.0}, std::pair{50.0, 300.0}}) {
    const auto cells = static_cast<int>(length / cellLength);
    const PhysicalReach reach = uniformReach(c, cells, cellLength);
    const Series lateral(static_cast<std::size_t>(cells), 0.0);
    ChannelFlow flow = steadyChannelFlow(reach, Series(static_cast<std::size_t>(cells), base));
    const double peakTime = 3.0 * 3600.0, spread = 3600.0;
    std::vector<double> outlet;  // the last cell's discharge at the end of each step
    const auto steps = static_cast<int>(12.0 * 3600.0 / dt);
    for (int k = 0; k < steps; ++k) {
      const double t = (k + 0.5) * dt;
      const double upstream = base * (1.0 + 0.2 * std::exp(-0.5 * std::pow((t - peakTime) / spread, 2.0)));
      ASSERT_FALSE(routeChannelFlow(reach, RoutingInflow{upstream, lateral}, dt, flow).dryCell);
      outlet.push_back(flow.discharge.back());
    }
    // The peak's time by a parabola through the largest sample and its neighbours.
    const auto top = static_cast<std::size_t>(std::max_element(outlet.begin(), outlet.end()) - outlet.begin());
    ASSERT_GT(top, 0u);
    ASSERT_LT(top + 1, outlet.size());
    const double a = outlet[top - 1], b = outlet[top], d = outlet[top + 1];
    const double offset = 0.5 * (a - d) / (a - 2.0 * b + d);
    const double arrival = (static_cast<double>(top) + 1.0 + offset) * dt;
    // Each discharge travels at its own celerity: the peak's, between what entered and
    // what arrives.
    const double celerity = kinematicCelerity(c, 0.5 * (1.2 * base + b));
    const double expected = length / celerity;
    EXPECT_NEAR(arrival - peakTime, expected, 0.05 * expected) << cellLength << " m cells, " << dt << " s steps";
    RecordProperty("travel_" + std::to_string(static_cast<int>(cellLength)) + "m_" + std::to_string(static_cast<int>(dt)) + "s",
                   std::to_string((arrival - peakTime) / expected));
  }
}

// A rise from 1 to 50 m3/s at once on 1 m cells with hour-long steps (a Courant number in
// the thousands): every area and outflow stays positive, no cell carries more than the
// new inflow or less than the old, and after a day the flow is the new normal flow.
TEST(ChannelRouting, RiseFarFasterThanTheCellsStaysBoundedAndSettles) {
  const Channel c;
  const PhysicalReach reach = uniformReach(c, 3000, 1.0);
  const Series lateral(3000, 0.0);
  ChannelFlow flow = steadyChannelFlow(reach, Series(3000, 1.0));
  for (int k = 0; k < 24; ++k) {
    const RoutingStep s = routeChannelFlow(reach, RoutingInflow{50.0, lateral}, 3600.0, flow);
    ASSERT_FALSE(s.dryCell);
    for (std::size_t i = 0; i < 3000; i += 299) {
      ASSERT_GT(flow.discharge[i], 1.0 - 1e-12) << i;
      ASSERT_LT(flow.discharge[i], 50.0 * (1.0 + 1e-12)) << i;
    }
  }
  const testing::TrapezoidFlow f = normalFlow(c.bottomWidth, c.sideSlope, c.slope, c.roughness, 50.0);
  EXPECT_NEAR(flow.depth.back(), f.depth, 1e-9 * f.depth);
}

TEST(ChannelRouting, AbstractionLargerThanTheArrivingWaterNamesItsCell) {
  const Channel c;
  const PhysicalReach reach = uniformReach(c, 100, 10.0);
  Series lateral(100, 0.0);
  ChannelFlow flow = steadyChannelFlow(reach, Series(100, 2.0));
  lateral[40] = -2.5;  // takes more than the 2 m3/s that arrive, once the cell is drained
  std::optional<std::size_t> dry;
  for (int k = 0; k < 100 && !dry; ++k) dry = routeChannelFlow(reach, RoutingInflow{2.0, lateral}, 60.0, flow).dryCell;
  ASSERT_TRUE(dry);
  EXPECT_EQ(*dry, 40u);
}

}  // namespace
}  // namespace calvora
