#include "model/sediment.h"

#include <gtest/gtest.h>

#include "model/grids.h"
#include "setup_fixture.h"

namespace calvora {
namespace {

using testing::bedRows;
using testing::makeInputs;
using testing::RunState;

TEST(SedimentClass, ExactNamesOnly) {
  EXPECT_EQ(sedimentClassConductivity("clay"), 0.84);
  EXPECT_EQ(sedimentClassConductivity("sand"), 1.2);
  EXPECT_EQ(sedimentClassConductivity("gravel"), 1.4);
  EXPECT_EQ(sedimentClassConductivity("cobbles"), 2.5);
  EXPECT_FALSE(sedimentClassConductivity("Sand"));
  EXPECT_FALSE(sedimentClassConductivity("sand "));
  EXPECT_FALSE(sedimentClassConductivity(""));
}

struct BedRun {
  explicit BedRun(BedData bed)
      : run([&] {
          auto inputs = makeInputs({});
          inputs->bed = std::move(bed);
          return inputs;
        }()) {
    ModelState& state = *run.state;
    state.nodeCount = 1000;
    state.timeStepCount = 4;
    state.distanceStep = 100.0;
    state.unsteadyNodeCount = 11;
    run.setup.nodeCoordinates = countingSeries(1000);
    run.setup.strideNodes = strideMapping(11, 100.0);
    run.setup.scaledNodes = scaledMapping(11, 100.0);
    interpolateBedData(state, run.setup);
  }
  RunState run;
};

TEST(BedData, NearestClassWithTheTieGoingUpstream) {
  BedRun bed(
      bedRows({{1, 0, 0.2, 9.0, 5, 1, 0.1}, {2, 500, 0.4, 11.0, 5, 1, 0.1}, {3, 1000, 0.6, 13.0, 5, 1, 0.1}},
              {"sand", "gravel", "cobbles"}));
  const Series& classes = bed.run.setup.sedimentClassValue;
  ASSERT_EQ(classes.size(), 1000u);
  for (int coordinate = 1; coordinate <= 1000; ++coordinate) {
    const double expected = coordinate <= 250 ? 1.2 : (coordinate <= 750 ? 1.4 : 2.5);
    EXPECT_EQ(classes[static_cast<std::size_t>(coordinate - 1)], expected) << coordinate;
  }
  EXPECT_EQ(bed.run.setup.bedDistances, (Series{1.0, 500, 1000}));
}

TEST(BedData, DepthAndTemperatureUseTheDistancesAsRead) {
  BedRun bed(bedRows({{1, 0, 0.0, 9.0, 5, 1, 0.1}, {2, 100, 1.0, 11.0, 7, 3, 0.3}}, {"clay", "sand"}));
  const SetupWorkspace& setup = bed.run.setup;
  EXPECT_DOUBLE_EQ(setup.sedimentDepthByNode[0], 0.01);  // coordinate 1 against distance 0
  EXPECT_DOUBLE_EQ(setup.groundwaterTemperatureAlongReach[49], 10.0);
  // The fixed groundwater temperature is column 4 of data row 2.
  EXPECT_EQ(setup.groundwaterTemperatureSteps, Series(4, 11.0));
  EXPECT_EQ(setup.groundwaterTemperature, Series(1000, 11.0));
}

TEST(BedData, UnsteadyNodesTakeTheBedMaterialAndGroundwaterTemperature) {
  BedRun bed(bedRows({{1, 0, 0.0, 9.0, 5, 1, 0.1}, {2, 100, 1.0, 11.0, 5, 3, 0.3}}, {"clay", "sand"}));
  ModelState& state = *bed.run.state;
  copyGroundwaterTemperatureToUnsteadyNodes(state, bed.run.setup);
  copyBedMaterialToUnsteadyNodes(state, bed.run.setup);
  EXPECT_EQ(state.unsteadyGroundwaterTemperature, Series(11, 11.0));
  ASSERT_EQ(state.unsteadyHydraulicConductivity.size(), 11u);
  EXPECT_EQ(state.unsteadyHydraulicConductivity[3], 0.005);  // column 6 given as 5
  // Column 8 against the distances 1.0 and 100: coordinate 1 (stride node 0) takes the
  // first row's value exactly, where distance 0 would have given 0.102.
  EXPECT_EQ(state.unsteadyFinesFraction[0], 0.1);
  EXPECT_DOUBLE_EQ(state.unsteadyFinesFraction[1], 0.3);  // stride node 99, coordinate 100
}

}  // namespace
}  // namespace calvora
