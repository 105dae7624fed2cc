#include "physical/physical_results.h"

#include <utility>

namespace calvora {

OutputSelection everyNodeAndHour(std::size_t nodeCount) {
  OutputSelection s;
  s.nodes.resize(nodeCount);
  for (std::size_t i = 0; i < nodeCount; ++i) s.nodes[i] = i;
  return s;
}

PhysicalMatrixStore::PhysicalMatrixStore(OutputSelection selection, std::size_t hours)
    : selection_(std::move(selection)) {
  const std::size_t columns = selection_.columnCount(hours);
  for (const PhysicalResultFile& file : kPhysicalResultFiles) {
    (results_.*file.matrix).assign(selection_.nodes.size(), Series(columns, 0.0));
  }
}

void PhysicalMatrixStore::record(const PhysicalColumn& column) {
  if (column.hour % selection_.everyHours != 0) return;
  const std::size_t c = column.hour / selection_.everyHours;
  const RowHydraulics& h = column.hydraulics;
  PhysicalResults& r = results_;
  for (std::size_t k = 0; k < selection_.nodes.size(); ++k) {
    const std::size_t i = selection_.nodes[k];
    const NodeFluxes& f = column.fluxes[i];
    r.temperature[k][c] = column.temperature[i];
    r.depth[k][c] = h.depth[i];
    r.velocity[k][c] = h.velocity[i];
    r.topWidth[k][c] = h.topWidth[i];
    r.shortwave[k][c] = f.shortwave;
    r.longwave[k][c] = f.longwave;
    r.latent[k][c] = f.latent;
    r.sensible[k][c] = f.sensible;
    r.bedConduction[k][c] = f.bedConduction;
    r.energyFlux[k][c] = f.total();
  }
}

}  // namespace calvora
