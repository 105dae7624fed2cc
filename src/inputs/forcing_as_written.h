// The hourly forcing as the files write it, for the physical scheme (methodology 4):
// line h of the run's dates in SolarRadiation.dat is hour h, with its radiation as
// written, and every line of Inflow.dat is kept whatever its id. The legacy records
// (readers.h) keep their own storage for the legacy schemes: SolarRadiation.dat's first
// line twice and the direct radiation's change limited to 250 W/m2 per line, Inflow.dat
// only while the id is at most the node count. Weather.dat's legacy record already
// holds line h at row h. Read once with the other inputs; nothing is reported.
#pragma once

#include <cstddef>
#include <cstdint>

#include "inputs/record_layout.h"  // forcingRowOfHour: the rows of this forcing by hour
#include "inputs/records.h"
#include "markup/config_file.h"

namespace calvora {

struct ForcingAsWritten {
  // Row h: line h of the run's dates (the first data line is row 0), then the
  // end-of-file copy of the last line.
  SolarRadiationData solarRadiation;
  // Row 0 the header line, row 1 the inflow node numbers, rows 2 .. the step rows
  // (step row k is forcing hour k), then the end-of-file copy.
  InflowData inflow;
};

ForcingAsWritten readForcingAsWritten(const ConfigFile& config);

}  // namespace calvora
