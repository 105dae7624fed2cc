#include "physical/turbulent_exchange.h"

#include <gtest/gtest.h>

namespace calvora {
namespace {

// FAO-56 (Allen et al. 1998, eq. 47 and its example): the wind at 2 m is 0.748 of the
// wind at 10 m; at 2 m it is itself; a wind measured lower is the weaker one.
TEST(TurbulentExchange, WindIsBroughtToTwoMetresByTheLogarithmicProfile) {
  EXPECT_NEAR(windAtTwoMetres(4.0, 10.0), 0.748 * 4.0, 0.002);
  EXPECT_NEAR(windAtTwoMetres(4.0, 2.0), 4.0, 0.002);
  EXPECT_GT(windAtTwoMetres(4.0, 1.0), 4.0);
}

// One resistance for both: H / LE = gamma (T_w - T_a) / (e_s(T_w) - e_a), the Bowen ratio,
// whatever the wind; sensible heat flows from the warmer of air and water.
TEST(TurbulentExchange, SensibleAndLatentHeatKeepTheBowenRatio) {
  const WindFunction wind;
  for (double windSpeed : {0.0, 1.0, 6.0})
    for (double air : {5.0, 18.0, 31.0}) {
      const double water = 18.5, humidity = 55.0;
      const TurbulentFluxes f = turbulentFluxes(wind, air, humidity, windSpeed, 400.0, water);
      const double ea = humidity / 100.0 * saturationVapourPressure(air);
      EXPECT_NEAR(f.sensible / f.latent, f.psychrometric * (water - air) / (saturationVapourPressure(water) - ea),
                  1e-12);
      EXPECT_EQ(f.sensible > 0.0, air > water) << air;
    }
}

}  // namespace
}  // namespace calvora
