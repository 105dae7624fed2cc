// A hand-filled unsteady grid for the tests of the hydraulics: a model state whose
// unsteady series are sized and set to a uniform reach, the lateral inflow temperatures,
// and the flow the scheme would own, sized to zeros.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "hydraulics/unsteady_flow.h"
#include "model/grids.h"
#include "model/model_state.h"
#include "sun/solar_position.h"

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

// A configuration with every section, for the explicit method.
inline const char* kExplicitConfigText =
    "<Calvora><Inputs f=\"in\"/><Outputs f=\"out\"/>"
    "<Temporal_Domain a=\"20260715\" b=\"20260715\" c=\"0\" d=\"0\" e=\"2\" f=\"14\" g=\"0.1\" h=\"0.03\" i=\"8\"/>"
    "<Shading_inputs a=\"47\" b=\"8\" c=\"0\" d=\"0\" e=\"1\" f=\"200\" g=\"2\" h=\"0\" i=\"1\" j=\"1\"/>"
    "<Unsteady_inputs a=\"100\" b=\"60\"/></Calvora>";

// Owns the inputs and solar position a model state refers to, and the flow.
class UnsteadyReach {
 public:
  explicit UnsteadyReach(const ReachShape& shape = ReachShape())
      : inputs_(std::make_unique<ModelInputs>(ModelInputs{ConfigFile::fromText(kExplicitConfigText), {}, {}, {}, {}, {}, {}, {}, {}, {}, {}})),
        sun_(std::make_unique<SolarPosition>(*inputs_)),
        state_(std::make_unique<ModelState>(*inputs_, *sun_)),
        flow_(static_cast<int32_t>(unsteadyNodeCountFor(shape.nodeCount, shape.distanceStep))) {
    ModelState& s = *state_;
    s.nodeCount = shape.nodeCount;
    s.distanceStep = shape.distanceStep;
    s.unsteadyTimeStep = shape.unsteadyTimeStep;
    s.unsteadyStepCount = shape.unsteadyStepCount;
    s.unsteadyNodeCount = static_cast<int32_t>(unsteadyNodeCountFor(shape.nodeCount, shape.distanceStep));
    const std::size_t nodes = static_cast<std::size_t>(s.unsteadyNodeCount);
    const std::size_t steps = static_cast<std::size_t>(shape.unsteadyStepCount);
    for (Series* series : {&s.lateralGroundwaterFlow, &s.unsteadyElevationSlope, &s.unsteadyHydraulicConductivity,
                           &s.unsteadyFinesFraction, &s.unsteadyHyporheicTemperature, &s.unsteadyGroundwaterTemperature}) {
      series->assign(nodes, 0.0);
    }
    s.unsteadyBottomWidth.assign(nodes, shape.bottomWidth);
    s.unsteadySideSlope.assign(nodes, shape.sideSlope);
    s.unsteadyRoughness.assign(nodes, shape.roughness);
    s.unsteadyBedSlope.assign(nodes, shape.bedSlope);
    s.inflow1DischargeUnsteady.assign(steps, shape.inflowDischarge);
    s.upstreamTemperatureUnsteady.assign(steps, shape.upstreamTemperature);
    s.lateralInflowDischarge.assign(nodes, Series(steps, 0.0));
    lateralTemperature.assign(nodes, Series(steps, 0.0));
  }

  ModelState& state() { return *state_; }
  UnsteadyFlow& flow() { return flow_; }

  Matrix lateralTemperature;  // [unsteady node][unsteady step]

 private:
  std::unique_ptr<ModelInputs> inputs_;
  std::unique_ptr<SolarPosition> sun_;
  std::unique_ptr<ModelState> state_;
  UnsteadyFlow flow_;
};

}  // namespace calvora::testing
