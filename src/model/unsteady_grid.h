// The unsteady grid of the explicit scheme: nodes distanceStep fine nodes apart, steps of
// timeStep seconds. UnsteadySpacing (its counts and its two mappings onto the fine nodes)
// is built for every run; UnsteadyGrid (time axis, forcing on the unsteady steps, reach
// data on the unsteady nodes, lateral inflows) only for the explicit scheme.
#pragma once

#include <cstdint>

#include "base/series.h"

namespace calvora {

struct UnsteadySpacing {
  double distanceStep = 0.0;  // fine nodes between two unsteady nodes
  double timeStep = 0.0;      // seconds
  int32_t stepCount = 0;
  int32_t nodeCount = 0;
  IntSeries strideNodes;  // fine node of each unsteady node, stride mapping (reach data)
  IntSeries scaledNodes;  // fine node of each unsteady node, scaled mapping (groundwater)
};

// Forcing on the unsteady steps, one element per step, each interpolated against the
// time axis.
struct UnsteadyForcing {
  Series upstreamTemperature;
  Series inflow1Discharge, inflow2Discharge, inflow3Discharge;
  Series inflow2Temperature, inflow3Temperature;
  Series directRadiation, diffuseRadiation;
  Series airTemperature, relativeHumidity, cloudCover, windSpeed;
  Series bedTemperature;
};

// The sun on the unsteady steps.
struct UnsteadySun {
  Series surfaceReflectivity, solarAzimuth, solarAltitude;
};

// Reach data on the unsteady nodes, one element per node.
struct UnsteadyReach {
  Series sideSlope, roughness, bedSlope, discharge, bottomWidth;  // stride mapping
  Series hyporheicTemperature;    // of the water returning from the bed, °C
  Series elevationSlope;          // of the bed elevation between neighbouring nodes
  Series lateralGroundwaterFlow;  // growth of the discharge to the next node, m3/s
  Series groundwaterTemperature;  // scaled mapping
};

// BedData.dat on the unsteady nodes (stride mapping).
struct UnsteadyBedMaterial {
  Series hydraulicConductivity;  // column 6 / 1000
  Series finesFraction;          // column 8
};

// Tributaries 2 and 3 on their unsteady nodes, [unsteady node][unsteady step].
struct LateralInflows {
  Matrix discharge, temperature;
};

struct UnsteadyGrid {
  Series stepIndices;    // 1 .. stepCount
  Series nodeDistances;  // i * distanceStep, element 0 = 1.0
  Series timeAxis;       // the unsteady step of every weather row
  UnsteadyForcing forcing;
  UnsteadySun sun;
  UnsteadyReach reach;
  UnsteadyBedMaterial bedMaterial;
  LateralInflows lateralInflows;
};

}  // namespace calvora
