#include "fluxes/bed_conduction.h"

#include <gtest/gtest.h>

#include "fluxes/flux_test_state.h"
#include "fluxes/node_fluxes.h"

namespace calvora {
namespace {

using testing::FluxTestState;

TEST(BedConductionTest, FineGridSpreadsTheFluxOverThePerimeterPerWidth) {
  EXPECT_NEAR(bedConduction(20.0, 10.0, 0.5, 1.2, 12.0, 10.0), -28.8, 1e-12);
  EXPECT_EQ(bedConduction(15.0, 15.0, 0.5, 1.2, 12.0, 10.0), 0.0);
}

TEST(BedConductionTest, UnsteadyNodeConductsOverHalfTheDepth) {
  EXPECT_NEAR(bedConductionAtNode(10.0, 20.0, 1.0, 1.2), -48.0, 1e-12);
  EXPECT_NEAR(bedConductionAtNode(20.0, 10.0, 2.0, 1.2), 24.0, 1e-12);
}

TEST(BedConductionTest, OperationsReadTheirNodesAndSteps) {
  FluxTestState fixture(4, 2);
  testing::SchemeModel& model = fixture.model;
  const Series perimeter{1.0, 1.0, 12.0, 1.0};
  const Series width{1.0, 1.0, 10.0, 1.0};
  const Series conductivity{0.5, 0.8, 1.2, 2.0};
  Series& bedHeat = fixture.fluxes.bedHeat;
  computeBedHeat(model.in(), perimeter, width, conductivity, Series{0.0, 0.0, 20.0, 0.0},
                 Series{0.0, 10.0}, Series{1.0, 1.0, 0.5, 1.0}, 1, bedHeat);
  // Node 2 at the bed temperature of step 1; node 3 with its own conductivity.
  EXPECT_NEAR(bedHeat[2], -28.8, 1e-12);
  EXPECT_NEAR(bedHeat[3], 20.0, 1e-12);

  // Unsteady node 2 with spacing 1.5 reads the conductivity of fine node trunc(2) = 2,
  // water at 20 degrees over a hydraulic depth of 1 m, the bed temperature of step 1.
  model.spacing.distanceStep = 1.5;
  EXPECT_NEAR(bedHeatAtNode(model.in(), conductivity, Series{0.0, 10.0}, 1, 2, 20.0, 1.0), -48.0, 1e-12);
}

}  // namespace
}  // namespace calvora
