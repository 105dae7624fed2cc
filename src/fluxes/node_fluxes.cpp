/*
 * Gathers the sun, radiation and terrain values of one unsteady step for the per-node fluxes, and
 * passes methodology messages to the reporter.
 */
#include "fluxes/node_fluxes.h"

#include "model/scheme_inputs.h"

namespace calvora {

// in.unsteady must be set; m indexes the sun series and direct alike.
SunOnCell unsteadySunOnCell(const SchemeInputs& in, const Series& direct, int32_t m, const TerrainCell& cell) {
  return SunOnCell{in.unsteady->sun.solarAltitude[m],
                   in.unsteady->sun.solarAzimuth[m],
                   in.unsteady->sun.surfaceReflectivity[m],
                   direct[m],
                   cell.slope,
                   cell.aspect};
}

void reportWrongMethodology(Reporter& reporter, std::string_view message) { reporter.line(message); }

}  // namespace calvora
