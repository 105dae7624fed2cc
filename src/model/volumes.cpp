#include "model/volumes.h"

#include <cmath>
#include <cstddef>

#include "model/truncation.h"

namespace calvora {

namespace {

constexpr double kTwoThirds = 0.6666666666666666;
constexpr double kFiveThirds = 1.6666666666666667;
constexpr double kEightThirds = 2.6666666666666665;

Matrix scaled(const Matrix& matrix, double factor) {
  Matrix result = matrix;
  for (Series& row : result) {
    for (double& value : row) value = value * factor;
  }
  return result;
}

}  // namespace

void buildDischargeMatrix(const ModelState& state, SetupWorkspace& setup) {
  const auto steps = static_cast<std::size_t>(state.timeStepCount);
  setup.dischargeMatrix.clear();
  setup.dischargeMatrix.reserve(setup.nodeDischarge.size());
  for (double discharge : setup.nodeDischarge) setup.dischargeMatrix.emplace_back(steps, discharge);
}

void computeChannelGeometry(ModelState& state, SetupWorkspace& setup) {
  const int32_t methodology = truncateToInt32(state.config.methodologyCode());
  setup.methodology = methodology;
  const double explicitRoughness = methodology == 2 ? state.config.explicitMethodRoughness() : 0.0;
  const auto nodes = static_cast<std::size_t>(state.nodeCount);
  const auto steps = static_cast<std::size_t>(state.timeStepCount);
  const double k0 = std::pow(2.0, kFiveThirds) * std::pow(0.25, kTwoThirds);

  setup.channelSideAngle.resize(nodes);
  for (std::size_t n = 0; n < nodes; ++n) {
    setup.channelSideAngle[n] =
        static_cast<float>(std::atan(state.referenceDepth[n] / (0.5 * state.bottomWidth[n])));
  }

  setup.roughnessCoefficient.assign(nodes, 0.0);
  state.flowDepth.assign(nodes, Series(steps, 0.0));
  state.topWidth.assign(nodes, Series(steps, 0.0));
  state.flowArea.assign(nodes, Series(steps, 0.0));
  state.wettedPerimeter.assign(nodes, Series(steps, 0.0));
  for (std::size_t n = 0; n < nodes; ++n) {
    const float angle = setup.channelSideAngle[n];
    const double cosine = std::cos(angle);
    const double tangent = std::tan(angle);
    double& c = setup.roughnessCoefficient[n];
    if (methodology == 1 || methodology == 3) {
      double p = std::pow(cosine, kTwoThirds) * k0;
      p = std::pow(tangent, kFiveThirds) * p;
      c = std::pow(state.referenceDepth[n], kEightThirds) * p / (2 * setup.referenceDischarge[n]);
    } else if (methodology == 2) {
      c = explicitRoughness;
    }

    // Manning's relation of the V-shaped section solved for the depth at each discharge.
    const double shape = std::pow(tangent, kFiveThirds) * (std::pow(cosine, kTwoThirds) * k0);
    const Series& discharge = setup.dischargeMatrix[n];
    Series& depthRow = state.flowDepth[n];
    Series& widthRow = state.topWidth[n];
    Series& areaRow = state.flowArea[n];
    Series& perimeterRow = state.wettedPerimeter[n];
    for (std::size_t t = 0; t < steps; ++t) {
      const double depth = std::pow(2 * c * discharge[t] / shape, 0.375);
      depthRow[t] = depth;
      widthRow[t] = 2 * tangent * depth;
      areaRow[t] = (depth * 0.5) * widthRow[t];
      perimeterRow[t] = 2 * (depth / cosine);
    }
  }
}

void computeVolumesAndFlows(const ModelState& state, SetupWorkspace& setup) {
  const Series& x = setup.nodeCoordinates;
  const Matrix& q = setup.dischargeMatrix;
  const auto nodes = static_cast<std::size_t>(state.nodeCount);
  const auto steps = static_cast<std::size_t>(state.timeStepCount);
  const std::size_t lastNode = nodes - 1;

  setup.nodeVolume.assign(nodes, Series(steps, 0.0));
  for (std::size_t n = 0; n < nodes; ++n) {
    double length = 0.0;
    if (n == 0) {
      length = x[1] - x[0];
    } else if (n == lastNode) {
      length = x[lastNode] - x[lastNode - 1];
    } else {
      length = (x[n] + x[n + 1]) * 0.5 - (x[n - 1] + x[n]) * 0.5;
    }
    for (std::size_t t = 0; t < steps; ++t) setup.nodeVolume[n][t] = length * state.flowArea[n][t];
  }

  Matrix& faces = setup.faceDischarge;
  faces.assign(nodes + 1, Series(steps, 0.0));
  for (std::size_t t = 0; t < steps; ++t) faces[0][t] = (q[0][t] * 2 - q[1][t] + q[0][t]) * 0.5;
  for (std::size_t f = 1; f < nodes; ++f) {
    for (std::size_t t = 0; t < steps; ++t) faces[f][t] = (q[f - 1][t] + q[f][t]) * 0.5;
  }
  for (std::size_t t = 0; t < steps; ++t) {
    faces[nodes][t] = (q[lastNode][t] * 2 - q[lastNode - 1][t] + q[lastNode][t]) * 0.5;
  }

  setup.groundwaterInflow.assign(nodes, Series(steps, 0.0));
  for (std::size_t n = 0; n < nodes; ++n) {
    for (std::size_t t = 0; t < steps; ++t) {
      setup.groundwaterInflow[n][t] = faces[n + 1][t] - faces[n][t];
    }
  }

  setup.faceDischargePerStep = scaled(faces, 60.0);
  setup.groundwaterInflowPerStep = scaled(setup.groundwaterInflow, 60.0);
}

}  // namespace calvora
