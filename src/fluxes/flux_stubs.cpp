// Placeholders until the heat-flux operations land: every flux is zero.
#include "fluxes/bed_conduction.h"
#include "fluxes/longwave.h"
#include "fluxes/reflectivity.h"
#include "fluxes/shortwave.h"
#include "fluxes/sky_view.h"
#include "fluxes/turbulent_heat.h"

namespace calvora {

// An empty body leaves the state exactly as the caller passed it: nothing is reset to zero here,
// so a later reader finds whatever the state already held.
void computeSkyViewSide1(ModelState&) {}
void computeSkyViewSide2(ModelState&) {}
void lookUpTerrainCell(ModelState&, int32_t) {}
// The four shade width functions hand their result back as the return value, so callers get a
// width of 0.0 for any node and step.
double computeShadeWidthSide1(ModelState&, const Series&, int32_t, int32_t) { return 0.0; }
double computeShadeWidthSide2(ModelState&, const Series&, int32_t, int32_t) { return 0.0; }
double computeShadeWidthUnsteadySide1(ModelState&, const Series&, int32_t, int32_t) { return 0.0; }
double computeShadeWidthUnsteadySide2(ModelState&, const Series&, int32_t, int32_t) { return 0.0; }
// The shortwave functions return nothing and store nothing. Zero shortwave therefore depends on
// the state having been zeroed beforehand.
void computeDirectShortwaveSide1(ModelState&, const Series&, int32_t) {}
void computeDirectShortwaveSide2(ModelState&, const Series&, int32_t) {}
void computeDiffuseShortwaveSide1(ModelState&, const Series&, int32_t) {}
void computeDiffuseShortwaveSide2(ModelState&, const Series&, int32_t) {}
void computeDirectShortwaveAtNode1(ModelState&, const Series&, int32_t, int32_t) {}
void computeDirectShortwaveAtNode2(ModelState&, const Series&, int32_t, int32_t) {}
void computeDiffuseShortwaveAtNode1(ModelState&, const Series&, int32_t, int32_t) {}
void computeDiffuseShortwaveAtNode2(ModelState&, const Series&, int32_t, int32_t) {}
void computeLongwave(ModelState&, const Series&, const Series&, const Series&, const Series&, int32_t) {}
void computeLongwaveAtNode(ModelState&, const Series&, const Series&, const Series&, int32_t, int32_t) {}
void computeLatentHeat(ModelState&, const Series&, const Series&, const Series&, const Series&, int32_t) {}
void computeSensibleHeat(ModelState&, const Series&, const Series&, const Series&, const Series&, int32_t) {}
// Unlike the sensible heat function for a single node below, this one returns its flux, so it
// needs an explicit 0.0 where the other can stay empty.
double computeLatentHeatAtNode(ModelState&, const Series&, const Series&, const Series&, int32_t, int32_t) {
  return 0.0;
}
void computeSensibleHeatAtNode(ModelState&, const Series&, const Series&, const Series&, int32_t, int32_t) {}
void computeBedHeat(ModelState&, const Matrix&, const Matrix&, const Series&, const Series&, const Series&,
                    const Series&, int32_t) {}
// Parameters stay unnamed because no body reads them. Their types must still follow the
// declaration, since a differing list would define a separate overload.
void computeBedHeatAtNode(ModelState&, const Series&, const Series&, const Series&, int32_t, int32_t) {}

}  // namespace calvora
