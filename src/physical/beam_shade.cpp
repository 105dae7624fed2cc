#include "physical/beam_shade.h"

#include <algorithm>
#include <cmath>

namespace calvora {

namespace {

// The share of the width shaded by a top h above the water at distance d.
double shadedShare(double height, double distance, double shadowPerHeight, double topWidth) {
  if (!(height > 0.0)) return 0.0;
  const double reach = height * shadowPerHeight - distance;
  return std::clamp(reach / topWidth, 0.0, 1.0);
}

}  // namespace

bool firstBankFacesSun(double sunAzimuth, double channelAzimuth) {
  return std::sin(sunAzimuth - channelAzimuth) > 0.0;
}

double beamShade(const BankObstacles& o, double canopyDensity, double channelAzimuth, double topWidth,
                 const ShadeSun& sun) {
  if (!(sun.altitude > 0.0) || !(sun.altitude > sun.terrainHorizon)) return 1.0;
  const double shadowPerHeight = std::fabs(std::sin(sun.azimuth - channelAzimuth)) / sun.tanAltitude;
  const double bankTop = std::max(o.bankHeight, 0.0);
  const double opaque =
      std::max(shadedShare(bankTop, o.bankDistance, shadowPerHeight, topWidth),
               o.buildingHeight > 0.0
                   ? shadedShare(bankTop + o.buildingHeight, o.buildingDistance, shadowPerHeight, topWidth)
                   : 0.0);
  const double vegetation = o.vegetationHeight > 0.0
                                ? shadedShare(bankTop + o.vegetationHeight, o.vegetationDistance, shadowPerHeight,
                                              topWidth)
                                : 0.0;
  // The vegetation's strip beyond the opaque one keeps canopyDensity of its beam.
  return std::min(1.0, opaque + std::max(0.0, vegetation - opaque) * canopyDensity);
}

}  // namespace calvora
