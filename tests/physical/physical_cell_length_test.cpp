// The physical scheme's cell length (Physical_inputs cellLength): one reach with a
// widening channel, a tributary, groundwater, sun and a diurnal swing of the upstream
// temperature (2.5 K), run through the program on cells of 1, 10 and 50 m. Law: the
// scheme converges in its cell, so on a river's daily signal the outlet temperature
// agrees within 0.05 K at every hour (the coarse cells' extra numerical spreading of a
// wave 24 h long stays far below that), and the heat budget closes on every grid.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "support/physical_reach_fixture.h"

namespace calvora {
namespace {

using testing::ResultMatrix;

testing::PhysicalReach swingingReach() {
  testing::PhysicalReach reach;
  reach.nodeCount = 2001;  // centres 0 .. 2000 m on every grid below
  reach.hours = 8;
  reach.channelRows = {{0.0, 3.0, 0.4, 0.8, 0.002, 1.0}, {2001.0, 6.0, 0.5, 1.2, 0.001, 2.0}};
  reach.groundwaterAccretion = 0.1;
  reach.tributary2Node = 1000;  // m: a cell centre on every grid
  reach.forcing.clear();
  for (int hour = 0; hour <= 8; ++hour) {
    testing::HourlyForcing f;
    const double t = 15.0 + 2.5 * std::sin(2.0 * 3.141592653589793 * hour / 24.0);
    f.airTemperature = 27.0;
    f.direct = 600.0;
    f.diffuse = 90.0;
    f.upstreamTemperature = t;
    f.upstreamDischarge = 0.8;
    f.tributary2Discharge = 0.3;
    f.tributary2Temperature = 21.0;
    reach.forcing.push_back(f);
  }
  return reach;
}

struct CellRun {
  ResultMatrix temperature;
  testing::HeatBudget budget;
  int exitStatus = -1;
};

CellRun runWithCells(double cellLength) {
  testing::PhysicalReach reach = swingingReach();
  reach.physicalInputs = "cellLength=\"" + testing::numberText(cellLength) + "\"";
  testing::TempFolder folder;
  testing::writePhysicalReach(folder.path(), reach);
  const testing::ProgramResult program = testing::runProgram(folder.path(), "config.xml");
  CellRun run;
  run.exitStatus = program.exitStatus;
  run.budget = testing::parseHeatBudget(program.log);
  if (std::filesystem::exists(folder.path() / "out" / "2D_Temperature.csv")) {
    run.temperature = testing::readResultMatrix(folder.path() / "out" / "2D_Temperature.csv");
  }
  return run;
}

TEST(PhysicalCellLength, OutletAgreesOnCellsOfOneTenAndFiftyMetres) {
  const CellRun metre = runWithCells(1.0);
  ASSERT_EQ(metre.exitStatus, 0);
  ASSERT_TRUE(testing::hasShape(metre.temperature, 2001, 8));
  for (const auto& [length, cells] : {std::pair{10.0, 201}, std::pair{50.0, 41}}) {
    const CellRun coarse = runWithCells(length);
    ASSERT_EQ(coarse.exitStatus, 0) << length;
    ASSERT_TRUE(testing::hasShape(coarse.temperature, cells, 8)) << length;
    ASSERT_TRUE(coarse.budget.complete);
    EXPECT_LE(std::fabs(coarse.budget.residual()), 1e-9 * coarse.budget.largestTerm()) << length;
    double largest = 0.0;
    for (int c = 0; c < 8; ++c) {
      largest = std::max(largest, std::fabs(coarse.temperature[cells - 1][c] - metre.temperature[2000][c]));
    }
    EXPECT_LT(largest, 0.05) << length << " m cells";
    RecordProperty("largestOutletChange" + testing::numberText(length), testing::numberText(largest));
    // The outlet did move: the comparison is not between two constant series.
    EXPECT_GT(std::fabs(metre.temperature[2000][7] - metre.temperature[2000][0]), 0.5);
  }
}

}  // namespace
}  // namespace calvora
