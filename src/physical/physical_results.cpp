/*
 * Chooses which cells and hours of a physical run to keep, and copies them into the result
 * matrices as the run proceeds. The selection made from the options is handed to the store, whose
 * constructor sizes every matrix before the first column arrives. Each recorded column then fills
 * one matrix column, with rows following the order of the selected nodes.
 */
#include "physical/physical_results.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/input_error.h"
#include "base/number_format.h"

namespace calvora {

OutputSelection everyNodeAndHour(std::size_t nodeCount) {
  OutputSelection s;
  s.nodes.resize(nodeCount);
  for (std::size_t i = 0; i < nodeCount; ++i) s.nodes[i] = i;
  return s;
}

OutputSelection outputSelection(const PhysicalOptions& options, const PhysicalReach& reach) {
  const auto cells = static_cast<std::size_t>(reach.nodeCount);
  OutputSelection s = everyNodeAndHour(cells);
  s.everyHours = static_cast<std::size_t>(options.outputEvery);
  const double last = (reach.nodeCount - 1) * reach.nodeLength;
  const auto nearest = [&](double d) { return static_cast<std::size_t>(std::llround(d / reach.nodeLength)); };
  std::vector<std::size_t> nodes;
  if (options.outputSpacing) {
    const double k = *options.outputSpacing;
    // The half cell past the last centre still belongs to the last cell. With five 10 m cells, 45
    // m rounds to index 5 and is clamped to 4.
    for (double n = 0.0; n * k <= last + 0.5 * reach.nodeLength; n += 1.0) nodes.push_back(std::min(cells - 1, nearest(n * k)));
  } else if (!options.outputDistances.empty()) {
    for (double d : options.outputDistances) {
      if (d > last + 0.5 * reach.nodeLength) {
        throw InputError("The configuration's Physical_inputs outputDistances holds " + numberText(d) +
                         " m, beyond the reach's last cell (centred at " + numberText(last) + " m).");
      }
      nodes.push_back(std::min(cells - 1, nearest(d)));
    }
  } else {
    return s;
  }
  // Close distances can round to the same cell: on 10 m cells, 8 m and 12 m both give node 1, kept
  // once.
  std::sort(nodes.begin(), nodes.end());
  nodes.erase(std::unique(nodes.begin(), nodes.end()), nodes.end());
  s.nodes = std::move(nodes);
  return s;
}

Series outputDistances(const OutputSelection& selection, const PhysicalReach& reach) {
  Series d;
  d.reserve(selection.nodes.size());
  // Gives the chosen cell's centre, not the distance asked for: a request for 14 m on 10 m cells
  // reads 10 m.
  for (std::size_t i : selection.nodes) d.push_back(static_cast<double>(i) * reach.nodeLength);
  return d;
}

PhysicalMatrixStore::PhysicalMatrixStore(OutputSelection selection, std::size_t hours)
    : selection_(std::move(selection)) {
  // Rounds up because hour 0 is kept: 25 hours at every 6 give 5 columns, and record sends hour 24
  // to column 4.
  const std::size_t columns = selection_.columnCount(hours);
  for (Matrix PhysicalResults::*matrix : kPhysicalResultMatrices) {
    (results_.*matrix).assign(selection_.nodes.size(), Series(columns, 0.0));
  }
}

void PhysicalMatrixStore::record(const PhysicalColumn& column) {
  if (column.hour % selection_.everyHours != 0) return;
  const std::size_t c = column.hour / selection_.everyHours;
  const ChannelFlow& h = column.hydraulics;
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
    r.shade[k][c] = f.shade;
    r.energyFlux[k][c] = f.total();
  }
}

}  // namespace calvora
