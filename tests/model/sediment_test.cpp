#include "model/sediment.h"

#include <gtest/gtest.h>

#include "model/grids.h"
#include "setup_fixture.h"

namespace calvora {
namespace {

using testing::bedRows;

TEST(SedimentClass, ExactNamesOnly) {
  EXPECT_EQ(sedimentClassConductivity("clay"), 0.84);
  EXPECT_EQ(sedimentClassConductivity("sand"), 1.2);
  EXPECT_EQ(sedimentClassConductivity("gravel"), 1.4);
  EXPECT_EQ(sedimentClassConductivity("cobbles"), 2.5);
  EXPECT_FALSE(sedimentClassConductivity("Sand"));
  EXPECT_FALSE(sedimentClassConductivity("sand "));
  EXPECT_FALSE(sedimentClassConductivity(""));
}

// A fine grid of 1000 nodes and 4 steps; 11 unsteady nodes 100 apart.
FineGrid thousandNodes() {
  FineGrid grid;
  grid.nodeCount = 1000;
  grid.timeStepCount = 4;
  grid.nodeCoordinates = countingSeries(1000);
  return grid;
}

UnsteadySpacing elevenUnsteadyNodes() {
  UnsteadySpacing spacing;
  spacing.distanceStep = 100.0;
  spacing.nodeCount = 11;
  spacing.strideNodes = strideMapping(11, 100.0);
  spacing.scaledNodes = scaledMapping(11, 100.0);
  return spacing;
}

TEST(BedData, NearestClassWithTheTieGoingUpstream) {
  // The lookup runs against the distances 1.0, 500 and 1000 (data row 1's set to 1.0).
  const BedSediment bed = bedSedimentAtNodes(
      bedRows({{1, 0, 0.2, 9.0, 5, 1, 0.1}, {2, 500, 0.4, 11.0, 5, 1, 0.1}, {3, 1000, 0.6, 13.0, 5, 1, 0.1}},
              {"sand", "gravel", "cobbles"}),
      thousandNodes());
  const Series& classes = bed.conductivity;
  ASSERT_EQ(classes.size(), 1000u);
  for (int coordinate = 1; coordinate <= 1000; ++coordinate) {
    const double expected = coordinate <= 250 ? 1.2 : (coordinate <= 750 ? 1.4 : 2.5);
    EXPECT_EQ(classes[static_cast<std::size_t>(coordinate - 1)], expected) << coordinate;
  }
}

TEST(BedData, DepthAndTemperatureUseTheDistancesAsRead) {
  const BedSediment bed =
      bedSedimentAtNodes(bedRows({{1, 0, 0.0, 9.0, 5, 1, 0.1}, {2, 100, 1.0, 11.0, 7, 3, 0.3}}, {"clay", "sand"}),
                         thousandNodes());
  EXPECT_DOUBLE_EQ(bed.sedimentDepth[0], 0.01);  // coordinate 1 against distance 0
  EXPECT_DOUBLE_EQ(bed.groundwaterTemperatureAlongReach[49], 10.0);
  // The fixed groundwater temperature is column 4 of data row 2.
  EXPECT_EQ(bed.groundwaterTemperatureSteps, Series(4, 11.0));
  EXPECT_EQ(bed.groundwaterTemperature, Series(1000, 11.0));
}

TEST(BedData, UnsteadyNodesTakeTheBedMaterial) {
  const BedData rows = bedRows({{1, 0, 0.0, 9.0, 5, 1, 0.1}, {2, 100, 1.0, 11.0, 5, 3, 0.3}}, {"clay", "sand"});
  const UnsteadyBedMaterial material = bedMaterialOnUnsteadyNodes(rows, thousandNodes(), elevenUnsteadyNodes());
  ASSERT_EQ(material.hydraulicConductivity.size(), 11u);
  EXPECT_EQ(material.hydraulicConductivity[3], 0.005);  // column 6 given as 5
  // Column 8 against the distances 1.0 and 100: coordinate 1 (stride node 0) takes the
  // first row's value exactly, where distance 0 would have given 0.102.
  EXPECT_EQ(material.finesFraction[0], 0.1);
  EXPECT_DOUBLE_EQ(material.finesFraction[1], 0.3);  // stride node 99, coordinate 100
}

}  // namespace
}  // namespace calvora
