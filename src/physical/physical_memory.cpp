#include "physical/physical_memory.h"

#include "base/result_catalogue.h"

namespace calvora {

namespace {

// Per cell: some 60 series of the reach (channel, bed, groundwater, both banks'
// obstacles and view angles, shading), three rows of hydraulics of six series, about 40
// series of the transport and the fluxes of an instant, and the interpolation's
// temporaries while the reach is built; rounded up to 320 doubles.
constexpr double kCellBytes = 320.0 * sizeof(double);
constexpr double kRowOverhead = 40.0;  // per matrix row: its vector and the allocator's header
constexpr auto kFiles = static_cast<double>(kPhysicalResultCatalogue.size());  // one matrix each
// The NetCDF library, HDF5 and the file's metadata, measured at under 16 MB, with room.
constexpr double kNetcdfBytes = 32.0 * 1024 * 1024;

}  // namespace

uint64_t physicalRunMemory(int32_t cells, const OutputSelection& selection, std::size_t hours,
                           const PhysicalOptions& options) {
  const double outputs = static_cast<double>(selection.nodes.size());
  double bytes = kCellBytes * cells;
  if (options.csv) {
    const double columns = static_cast<double>(selection.columnCount(hours));
    bytes += kFiles * outputs * (columns * sizeof(double) + kRowOverhead);
  }
  if (!options.netcdfFile.empty()) bytes += kNetcdfBytes + kFiles * 5.0 * outputs * sizeof(double);
  if (options.dailySummary) bytes += kFiles * outputs * sizeof(double);
  return bytes >= 1.8e19 ? UINT64_MAX : static_cast<uint64_t>(bytes);
}

}  // namespace calvora
