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

// Evaporation from water of known temperature: the vapour-pressure difference between
// the surface (saturated at the water temperature) and the air drives it. Hand figure:
// 20 degrees, 50 %, 2 m/s at sea level: e_s = 2.3389 kPa, gamma = 0.066740 kPa/K,
// r_a = 245 / (0.54 x 2 + 0.5) = 155.06 s/m, 1208.9 x 1.16946 / (0.066740 x 155.06) =
// 136.6 W/m2. Saturated air at the water's temperature exchanges nothing; warmer water
// evaporates more, colder water takes condensation.
TEST(TurbulentExchange, EvaporationFollowsTheWaterTemperature) {
  const WindFunction wind;
  EXPECT_NEAR(turbulentFluxes(turbulentAir(wind, 20.0, 50.0, 2.0), 0.0, 20.0).latent, -136.6, 0.05);
  EXPECT_NEAR(turbulentFluxes(turbulentAir(wind, 15.0, 100.0, 3.0), 400.0, 15.0).latent, 0.0, 1e-9);
  EXPECT_LT(turbulentFluxes(turbulentAir(wind, 20.0, 50.0, 2.0), 0.0, 25.0).latent, -136.6);
  EXPECT_GT(turbulentFluxes(turbulentAir(wind, 20.0, 100.0, 2.0), 0.0, 10.0).latent, 0.0);
}

// One resistance for both: H / LE = gamma (T_w - T_a) / (e_s(T_w) - e_a), the Bowen ratio,
// whatever the wind; sensible heat flows from the warmer of air and water.
TEST(TurbulentExchange, SensibleAndLatentHeatKeepTheBowenRatio) {
  const WindFunction wind;
  for (double windSpeed : {0.0, 1.0, 6.0})
    for (double air : {5.0, 18.0, 31.0}) {
      const double water = 18.5, humidity = 55.0;
      const TurbulentFluxes f = turbulentFluxes(turbulentAir(wind, air, humidity, windSpeed), 400.0, water);
      const double ea = humidity / 100.0 * saturationVapourPressure(air);
      EXPECT_NEAR(f.sensible / f.latent, f.psychrometric * (water - air) / (saturationVapourPressure(water) - ea),
                  1e-12);
      EXPECT_EQ(f.sensible > 0.0, air > water) << air;
    }
}

}  // namespace
}  // namespace calvora
