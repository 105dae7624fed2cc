#include "model/volumes.h"

#include <cmath>
#include <cstddef>

#include "model/run_settings.h"

namespace calvora {

namespace {

constexpr double kTwoThirds = 0.6666666666666666;
constexpr double kFiveThirds = 1.6666666666666667;
constexpr double kEightThirds = 2.6666666666666665;

Series scaled(const Series& series, double factor) {
  Series result = series;
  for (double& value : result) value = value * factor;
  return result;
}

}  // namespace

void computeChannelGeometry(ModelState& state, SetupWorkspace& setup) {
  const std::optional<Methodology> methodology = parseMethodology(state.config.methodologyCode());
  setup.methodology = methodology;
  const bool explicitScheme = methodology == Methodology::explicitUnsteady;
  const double explicitRoughness = explicitScheme ? state.config.explicitMethodRoughness() : 0.0;
  const bool fineGridScheme = isFineGridScheme(methodology);
  const auto nodes = static_cast<std::size_t>(state.nodeCount);
  const double k0 = std::pow(2.0, kFiveThirds) * std::pow(0.25, kTwoThirds);

  setup.channelSideAngle.resize(nodes);
  for (std::size_t n = 0; n < nodes; ++n) {
    setup.channelSideAngle[n] =
        static_cast<float>(std::atan(state.referenceDepth[n] / (0.5 * state.bottomWidth[n])));
  }

  setup.roughnessCoefficient.assign(nodes, 0.0);
  state.flowDepth.assign(nodes, 0.0);
  state.topWidth.assign(nodes, 0.0);
  state.flowArea.assign(nodes, 0.0);
  state.wettedPerimeter.assign(nodes, 0.0);
  for (std::size_t n = 0; n < nodes; ++n) {
    const float angle = setup.channelSideAngle[n];
    const double cosine = std::cos(angle);
    const double tangent = std::tan(angle);
    double& c = setup.roughnessCoefficient[n];
    if (fineGridScheme) {
      double p = std::pow(cosine, kTwoThirds) * k0;
      p = std::pow(tangent, kFiveThirds) * p;
      c = std::pow(state.referenceDepth[n], kEightThirds) * p / (2 * setup.referenceDischarge[n]);
    } else if (explicitScheme) {
      c = explicitRoughness;
    }

    // Manning's relation of the V-shaped section solved for the depth at the discharge.
    const double shape = std::pow(tangent, kFiveThirds) * (std::pow(cosine, kTwoThirds) * k0);
    const double depth = std::pow(2 * c * setup.nodeDischarge[n] / shape, 0.375);
    state.flowDepth[n] = depth;
    state.topWidth[n] = 2 * tangent * depth;
    state.flowArea[n] = (depth * 0.5) * state.topWidth[n];
    state.wettedPerimeter[n] = 2 * (depth / cosine);
  }
}

void computeVolumesAndFlows(const ModelState& state, SetupWorkspace& setup) {
  const Series& x = setup.nodeCoordinates;
  const Series& q = setup.nodeDischarge;
  const auto nodes = static_cast<std::size_t>(state.nodeCount);
  const std::size_t lastNode = nodes - 1;

  setup.nodeVolume.assign(nodes, 0.0);
  for (std::size_t n = 0; n < nodes; ++n) {
    double length = 0.0;
    if (n == 0) {
      length = x[1] - x[0];
    } else if (n == lastNode) {
      length = x[lastNode] - x[lastNode - 1];
    } else {
      length = (x[n] + x[n + 1]) * 0.5 - (x[n - 1] + x[n]) * 0.5;
    }
    setup.nodeVolume[n] = length * state.flowArea[n];
  }

  Series& faces = setup.faceDischarge;
  faces.assign(nodes + 1, 0.0);
  faces[0] = (q[0] * 2 - q[1] + q[0]) * 0.5;
  for (std::size_t f = 1; f < nodes; ++f) faces[f] = (q[f - 1] + q[f]) * 0.5;
  faces[nodes] = (q[lastNode] * 2 - q[lastNode - 1] + q[lastNode]) * 0.5;

  setup.groundwaterInflow.assign(nodes, 0.0);
  for (std::size_t n = 0; n < nodes; ++n) setup.groundwaterInflow[n] = faces[n + 1] - faces[n];

  setup.faceDischargePerStep = scaled(faces, 60.0);
  setup.groundwaterInflowPerStep = scaled(setup.groundwaterInflow, 60.0);
}

}  // namespace calvora
