#include "fluxes/node_fluxes.h"

#include "model/model_state.h"

namespace calvora {

SunOnCell unsteadySunOnCell(const ModelState& state, const Series& direct, int32_t m, const TerrainCell& cell) {
  return SunOnCell{state.solarAltitudeUnsteady[m], state.solarAzimuthUnsteady[m], state.reflectivityUnsteady[m],
                   direct[m],                      cell.slope,                     cell.aspect};
}

void reportWrongMethodology(Reporter& reporter, std::string_view message) { reporter.line(message); }

}  // namespace calvora
