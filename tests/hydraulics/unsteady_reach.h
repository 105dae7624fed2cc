// A hand-filled unsteady grid for the tests of the hydraulics: the unsteady series of a
// uniform reach, the lateral inflow temperatures, and the flow the scheme would own,
// sized to zeros.
#pragma once

#include <cstdint>

#include "hydraulics/unsteady_flow.h"
#include "model/grids.h"
#include "support/scheme_model.h"

namespace calvora::testing {

struct ReachShape {
  int32_t nodeCount = 200;  // fine nodes
  double distanceStep = 100.0;
  double unsteadyTimeStep = 60.0;
  int32_t unsteadyStepCount = 2;
  double bottomWidth = 10.0;
  double sideSlope = 0.0;
  double roughness = 0.03;
  double bedSlope = 0.001;
  double inflowDischarge = 5.0;
  double upstreamTemperature = 15.0;
};

// A uniform reach on the unsteady grid and the flow the scheme would own.
class UnsteadyReach {
 public:
  explicit UnsteadyReach(const ReachShape& shape = ReachShape())
      : flow_(static_cast<int32_t>(unsteadyNodeCountFor(shape.nodeCount, shape.distanceStep))) {
    SchemeModel& s = model_;
    s.grid.nodeCount = shape.nodeCount;
    s.spacing.distanceStep = shape.distanceStep;
    s.spacing.timeStep = shape.unsteadyTimeStep;
    s.spacing.stepCount = shape.unsteadyStepCount;
    s.spacing.nodeCount = static_cast<int32_t>(unsteadyNodeCountFor(shape.nodeCount, shape.distanceStep));
    const std::size_t nodes = static_cast<std::size_t>(s.spacing.nodeCount);
    const std::size_t steps = static_cast<std::size_t>(shape.unsteadyStepCount);
    UnsteadyGrid& u = s.unsteady;
    for (Series* series : {&u.reach.lateralGroundwaterFlow, &u.reach.elevationSlope, &u.bedMaterial.hydraulicConductivity,
                           &u.bedMaterial.finesFraction, &u.reach.hyporheicTemperature, &u.reach.groundwaterTemperature}) {
      series->assign(nodes, 0.0);
    }
    u.reach.bottomWidth.assign(nodes, shape.bottomWidth);
    u.reach.sideSlope.assign(nodes, shape.sideSlope);
    u.reach.roughness.assign(nodes, shape.roughness);
    u.reach.bedSlope.assign(nodes, shape.bedSlope);
    u.forcing.inflow1Discharge.assign(steps, shape.inflowDischarge);
    u.forcing.upstreamTemperature.assign(steps, shape.upstreamTemperature);
    u.lateralInflows.discharge.assign(nodes, Series(steps, 0.0));
    lateralTemperature.assign(nodes, Series(steps, 0.0));
  }

  SchemeModel& model() { return model_; }
  SchemeInputs in() const { return model_.in(); }
  UnsteadyFlow& flow() { return flow_; }

  Matrix lateralTemperature;  // [unsteady node][unsteady step]

 private:
  SchemeModel model_;
  UnsteadyFlow flow_;
};

}  // namespace calvora::testing
