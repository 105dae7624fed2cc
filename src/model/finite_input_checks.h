// Pre-run checks of the numbers that would make the heat equation non-finite: every
// number the run reads from the input files and the configuration must be finite (a
// value beyond double precision, such as 1e309, reads as infinity). The columns, their
// names and which methodologies read them come from the files' tables; the rows are
// those the run reads (every data row of a reach file, the forcing rows used, Inflow.dat's
// node numbers and its step rows up to the forcing rows used). A failing check throws
// InputError naming the file, line, column and value.
#pragma once

#include "inputs/model_inputs.h"
#include "model/model_setup.h"
#include "model/run_settings.h"

namespace calvora {

// For every methodology the run solves (1 to 4); a wrong code is not checked.
void checkFiniteInputs(const ModelInputs& inputs, std::optional<Methodology> methodology);

// After the set-up of a fine-grid scheme (methodology 1 or 3), before it starts: the
// heat equation divides by every node's flow area and volume, which must be finite and
// nonzero. A zero area comes from a zero stream discharge in GW_Discharge.dat.
void checkFlowAreasAndVolumes(const ModelSetup& setup, const GroundwaterData& groundwater);

}  // namespace calvora
