#include "fluxes/node_fluxes.h"

#include <iostream>

#include "base/run_log.h"
#include "model/model_state.h"

namespace calvora {

SunOnCell unsteadySunOnCell(const ModelState& state, const Series& direct, int32_t m, const TerrainCell& cell) {
  return SunOnCell{state.solarAltitudeUnsteady[m], state.solarAzimuthUnsteady[m], state.reflectivityUnsteady[m],
                   direct[m],                      cell.slope,                     cell.aspect};
}

void reportWrongMethodology(std::string_view message) {
  std::cout << message << '\n';
  appendLogLine(message);
}

}  // namespace calvora
