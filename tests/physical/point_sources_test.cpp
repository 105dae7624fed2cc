// The sources file of the physical scheme: any number of outfalls and abstractions. Run
// through the program on a deep, quiet rectangle (no sun, saturated still air at the
// mixed water's temperature, a bed 1 km deep: the surface and bed exchange stay below
// 0.01 K over the reach's travel time), 10 m cells. Laws: below an outfall the water is the
// flow-weighted mean of the two streams; an abstraction takes water without changing its
// temperature; the depth below each source is Manning's normal depth of the discharge
// continuity gives there (found here by bisection); the heat budget closes. The reader's
// refusals name the file, line and column.
#include "physical/point_sources.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "base/input_error.h"
#include "support/physical_reach_fixture.h"

namespace calvora {
namespace {

double rectangleDepth(double width, double slope, double n, double discharge) {
  double low = 0.0, high = 50.0;
  for (int pass = 0; pass < 200; ++pass) {
    const double y = 0.5 * (low + high);
    const double area = width * y;
    const double carried = area * std::pow(area / (width + 2.0 * y), 2.0 / 3.0) * std::sqrt(slope) / n;
    (carried < discharge ? low : high) = y;
  }
  return 0.5 * (low + high);
}

TEST(PointSources, OutfallMixesAndAbstractionTakesWaterAtTheRiversTemperature) {
  testing::PhysicalReach reach;
  reach.nodeCount = 1001;  // cells centred 0, 10, ..., 1000 m
  reach.hours = 4;
  reach.channel = {0.0, 4.0, 4.0, 3.0, 5e-4, 0.0, 0.03};
  reach.sedimentDepth = 1000.0;
  reach.groundwaterTemperature = 15.0;
  reach.initialTemperature = 15.0;
  testing::HourlyForcing f = testing::quietForcing(18.0);  // the mixed water's: the air neither warms nor cools it
  f.upstreamTemperature = 15.0;
  f.upstreamDischarge = 2.0;
  reach.forcing = {f};
  reach.physicalInputs = "cellLength=\"10\" sources=\"Sources.csv\"";
  testing::TempFolder folder;
  testing::writePhysicalReach(folder.path(), reach);
  std::string sources = "# outfall at 300 m, abstraction at 600 m\ndistance,300,600\n";
  for (int h = 0; h <= reach.hours; ++h) sources += std::to_string(h) + ",1,24,-0.5,0\n";
  testing::writeWholeFile(folder.path() / "in" / "Sources.csv", sources);
  const testing::PhysicalRun run = testing::readPhysicalRun(
      folder.path() / "out", testing::runProgram(folder.path(), "config.xml"), 101, reach.hours);
  ASSERT_TRUE(run.complete) << run.program.console;
  EXPECT_LE(std::fabs(run.budget.residual()), 1e-9 * run.budget.largestTerm());

  const double mixed = (2.0 * 15.0 + 1.0 * 24.0) / 3.0;
  const int last = reach.hours - 1;
  for (int cell : {10, 25, 40, 60, 80, 100}) {
    const double expected = cell < 30 ? 15.0 : mixed;
    EXPECT_NEAR(run.temperature[cell][last], expected, 0.01) << cell;
    const double discharge = cell < 30 ? 2.0 : cell < 60 ? 3.0 : 2.5;
    const double depth = rectangleDepth(4.0, 5e-4, 0.03, discharge);
    EXPECT_NEAR(run.depth[cell][last], depth, 1e-5 * depth) << cell;
  }
}

TEST(PointSources, ReaderRefusesWhatItCannotReadNamingLineAndColumn) {
  const struct {
    const char* text;
    const char* named;
  } cases[] = {
      {"0,1,20\n", "line 1: the first line must be \"distance\""},
      {"distance,100\n0,1\n", "line 2 has 2 fields"},
      {"distance,100\n1,1,20\n", "line 2, column 1: hour 1 on the first line; the times start at hour 0"},
      {"distance,100\n0,1,20\n0.5,1,20\n0.5,1,20\n", "line 4, column 1: hour 0.5 after hour 0.5"},
      {"distance,100\n0,x,20\n", "line 2, column 2: \"x\" is not a number"},
      {"distance,-3\n0,1,20\n", "line 1, column 2: the distance -3 m"},
      {"distance,100\n0,1,120\n", "line 2, column 3: the temperature 120"},
      {"distance,100\n", "holds no distance line and hour line"},
  };
  testing::TempFolder folder;
  const std::string path = (folder.path() / "Sources.csv").string();
  for (const auto& c : cases) {
    testing::writeWholeFile(path, c.text);
    try {
      readPointSources(path);
      ADD_FAILURE() << c.text << " was read";
    } catch (const InputError& error) {
      EXPECT_NE(std::string(error.what()).find(c.named), std::string::npos) << error.what();
    }
  }
  // Hourly lines, then a quarter-hour ramp: linear between lines, held after the last.
  testing::writeWholeFile(path,
                          "# two sources\n\ndistance,100,250.5\n0,1,20,-0.2,0\n1,2,22,-0.4,0\n1.25,4,24,-0.4,0\n");
  const PointSources s = readPointSources(path);
  ASSERT_EQ(s.count(), 2u);
  Series q, t;
  s.at(0.25, q, t);
  EXPECT_EQ(q, (Series{1.25, -0.25}));
  EXPECT_EQ(t, (Series{20.5, 0.0}));
  s.at(1.125, q, t);
  EXPECT_EQ(q, (Series{3.0, -0.4}));
  EXPECT_EQ(t, (Series{23.0, 0.0}));
  s.at(5.5, q, t);
  EXPECT_EQ(q, (Series{4.0, -0.4}));
}

}  // namespace
}  // namespace calvora
