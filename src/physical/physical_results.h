// The result matrices of a physical run and the sink that fills them: every matrix
// [output node][output column], the nodes and the columns (hours) a study chose, by
// default every node and every hour.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "base/result_catalogue.h"
#include "base/series.h"
#include "physical/physical_options.h"
#include "physical/physical_reach.h"
#include "physical/physical_scheme.h"

namespace calvora {

struct PhysicalResults {
  Matrix temperature, energyFlux, depth, velocity, topWidth;
  Matrix shortwave, longwave, latent, sensible, bedConduction;
  Matrix shade;  // the share of the beam kept from the water, 0 .. 1
};

// The matrix of each file of the physical scheme's catalogue (base/result_catalogue.h),
// in its order: file k is kPhysicalResultCatalogue[k].
inline constexpr std::array<Matrix PhysicalResults::*, kPhysicalResultCatalogue.size()> kPhysicalResultMatrices = {
    &PhysicalResults::temperature, &PhysicalResults::energyFlux, &PhysicalResults::depth,
    &PhysicalResults::velocity,    &PhysicalResults::topWidth,   &PhysicalResults::shortwave,
    &PhysicalResults::longwave,    &PhysicalResults::latent,     &PhysicalResults::sensible,
    &PhysicalResults::bedConduction, &PhysicalResults::shade};

// Which nodes and hours a run's results hold: the nodes in increasing order, and the
// hours 0, every, 2 every, ... below the run's hour count.
struct OutputSelection {
  std::vector<std::size_t> nodes;
  std::size_t everyHours = 1;
  std::size_t columnCount(std::size_t hours) const { return (hours + everyHours - 1) / everyHours; }
};

// Every node, every hour.
OutputSelection everyNodeAndHour(std::size_t nodeCount);

// The selection of the configuration: every cell, the cells nearest 0, k, 2k, ... m, or
// those nearest the listed distances; every outputEvery hours. Throws InputError for a
// listed distance beyond the reach's last cell.
OutputSelection outputSelection(const PhysicalOptions& options, const PhysicalReach& reach);

// The distances (m) of the selection's cell centres.
Series outputDistances(const OutputSelection& selection, const PhysicalReach& reach);

// Holds the selected nodes and hours of every column it is given.
class PhysicalMatrixStore : public PhysicalResultSink {
 public:
  PhysicalMatrixStore(OutputSelection selection, std::size_t hours);
  void record(const PhysicalColumn& column) override;
  PhysicalResults& results() { return results_; }
  const PhysicalResults& results() const { return results_; }

 private:
  OutputSelection selection_;
  PhysicalResults results_;
};

}  // namespace calvora
