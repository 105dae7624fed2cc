#include "physical/channel_sky_view.h"

#include <algorithm>
#include <cmath>

namespace calvora {

namespace {

// Elevation angle of a top h above the water at distance d, seen from mid-channel.
double elevationAngle(double height, double distance, double halfWidth) {
  if (!(height > 0.0)) return 0.0;
  return std::atan2(height, std::max(distance + halfWidth, 0.0));
}

// What one bank leaves of the sky (its half of V) and of the diffuse light.
ChannelSkyView bankSky(const BankObstacles& o, double density, double halfWidth) {
  const double bankTop = std::max(o.bankHeight, 0.0);
  double opaque = elevationAngle(bankTop, o.bankDistance, halfWidth);
  if (o.buildingHeight > 0.0) {
    opaque = std::max(opaque, elevationAngle(bankTop + o.buildingHeight, o.buildingDistance, halfWidth));
  }
  const double vegetation =
      o.vegetationHeight > 0.0 ? elevationAngle(bankTop + o.vegetationHeight, o.vegetationDistance, halfWidth) : 0.0;
  const double hidden = std::max(opaque, vegetation);
  ChannelSkyView side;
  side.view = 0.5 * std::cos(hidden);
  side.diffuseShare = side.view + 0.5 * std::max(0.0, std::cos(opaque) - std::cos(hidden)) * (1.0 - density);
  return side;
}

}  // namespace

ChannelSkyView channelSkyView(const BankObstacles& first, double firstDensity, const BankObstacles& second,
                              double secondDensity, double topWidth) {
  const double halfWidth = 0.5 * topWidth;
  const ChannelSkyView a = bankSky(first, firstDensity, halfWidth);
  const ChannelSkyView b = bankSky(second, secondDensity, halfWidth);
  return {a.view + b.view, a.diffuseShare + b.diffuseShare};
}

}  // namespace calvora
