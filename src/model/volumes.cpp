/*
 * Works out the V-shaped section of the nodes and the water balance along them. channelGeometry
 * turns morphology and discharge into bank angle, roughness, depth, width, area and perimeter;
 * nodeFlows then needs flow areas of that kind, together with the discharges, for volumes, face
 * discharges and groundwater inflows. No state is kept between calls, and results have one entry
 * per node, or one more than that for faces.
 */
#include "model/volumes.h"

#include <cmath>
#include <cstddef>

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

float channelSideAngle(double referenceDepth, double bottomWidth) {
  return static_cast<float>(std::atan(referenceDepth / (0.5 * bottomWidth)));
}

ChannelGeometry channelGeometry(const MorphologyAtNodes& morphology, const Series& discharge,
                                std::optional<Methodology> methodology, double explicitRoughness) {
  const bool explicitScheme = methodology == Methodology::explicitUnsteady;
  const bool fineGridScheme = isFineGridScheme(methodology);
  const std::size_t nodes = morphology.referenceDepth.size();
  const double k0 = std::pow(2.0, kFiveThirds) * std::pow(0.25, kTwoThirds);

  ChannelGeometry geometry;
  geometry.sideAngle.resize(nodes);
  for (std::size_t n = 0; n < nodes; ++n) {
    geometry.sideAngle[n] = channelSideAngle(morphology.referenceDepth[n], morphology.bottomWidth[n]);
  }

  geometry.roughness.assign(nodes, 0.0);
  geometry.flowDepth.assign(nodes, 0.0);
  geometry.topWidth.assign(nodes, 0.0);
  geometry.flowArea.assign(nodes, 0.0);
  geometry.wettedPerimeter.assign(nodes, 0.0);
  for (std::size_t n = 0; n < nodes; ++n) {
    const float angle = geometry.sideAngle[n];
    const double cosine = std::cos(angle);
    const double tangent = std::tan(angle);
    double& c = geometry.roughness[n];
    if (fineGridScheme) {
      double p = std::pow(cosine, kTwoThirds) * k0;
      p = std::pow(tangent, kFiveThirds) * p;
      // This is the depth formula below solved for the roughness. At the reference discharge, 2 *
      // c * discharge / shape therefore reduces to the reference depth to the power 8/3, and the
      // exponent 0.375 gives the reference depth back. Change both formulas together.
      c = std::pow(morphology.referenceDepth[n], kEightThirds) * p / (2 * morphology.referenceDischarge[n]);
    } else if (explicitScheme) {
      c = explicitRoughness;
    }

    // Manning's relation of the V-shaped section solved for the depth at the discharge.
    const double shape = std::pow(tangent, kFiveThirds) * (std::pow(cosine, kTwoThirds) * k0);
    // A roughness of 0, left by the schemes that neither branch covers, gives depth 0 and with it
    // zero width, area and perimeter.
    const double depth = std::pow(2 * c * discharge[n] / shape, 0.375);
    geometry.flowDepth[n] = depth;
    geometry.topWidth[n] = 2 * tangent * depth;
    geometry.flowArea[n] = (depth * 0.5) * geometry.topWidth[n];
    geometry.wettedPerimeter[n] = 2 * (depth / cosine);
  }
  return geometry;
}

// Needs at least two nodes, since both ends read their neighbour.
NodeFlows nodeFlows(const FineGrid& grid, const Series& discharge, const Series& flowArea) {
  const Series& x = grid.nodeCoordinates;
  const Series& q = discharge;
  const auto nodes = static_cast<std::size_t>(grid.nodeCount);
  const std::size_t lastNode = nodes - 1;

  NodeFlows flows;
  flows.volume.assign(nodes, 0.0);
  for (std::size_t n = 0; n < nodes; ++n) {
    double length = 0.0;
    if (n == 0) {
      length = x[1] - x[0];
    } else if (n == lastNode) {
      length = x[lastNode] - x[lastNode - 1];
    } else {
      // An inner node reaches halfway to each neighbour, an end node gets its whole adjoining
      // interval: nodes at 0, 1 and 3 m have lengths 1, 1.5 and 2 m.
      length = (x[n] + x[n + 1]) * 0.5 - (x[n - 1] + x[n]) * 0.5;
    }
    flows.volume[n] = length * flowArea[n];
  }

  Series& faces = flows.faceDischarge;
  faces.assign(nodes + 1, 0.0);
  // The mean of node 0 and an imagined node before it that continues the line through nodes 0 and
  // 1. Discharges 1.0 and 1.2 give 0.8 there and 0.9 at the face.
  faces[0] = (q[0] * 2 - q[1] + q[0]) * 0.5;
  for (std::size_t f = 1; f < nodes; ++f) faces[f] = (q[f - 1] + q[f]) * 0.5;
  faces[nodes] = (q[lastNode] * 2 - q[lastNode - 1] + q[lastNode]) * 0.5;

  flows.groundwaterInflow.assign(nodes, 0.0);
  // What leaves a node minus what enters it, so it is negative where the discharge falls
  // downstream.
  for (std::size_t n = 0; n < nodes; ++n) flows.groundwaterInflow[n] = faces[n + 1] - faces[n];

  flows.faceDischargePerStep = scaled(faces, 60.0);
  flows.groundwaterInflowPerStep = scaled(flows.groundwaterInflow, 60.0);
  return flows;
}

}  // namespace calvora
