// The memory a physical run holds at its peak beyond what the process holds when it is
// estimated (the inputs read): the reach, the hydraulics of two forcing rows, the
// transport's and the fluxes' series per cell, and the result store the configuration
// chose (the CSV files' matrices of the output cells and hours; the NetCDF library and
// its chunk caches; one day per output cell for the daily summary).
#pragma once

#include <cstddef>
#include <cstdint>

#include "physical/physical_options.h"
#include "physical/physical_results.h"

namespace calvora {

uint64_t physicalRunMemory(int32_t cells, const OutputSelection& selection, std::size_t hours,
                           const PhysicalOptions& options);

}  // namespace calvora
