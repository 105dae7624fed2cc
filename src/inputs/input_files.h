// The tables of the nine comma-separated input files, one entry per column in file
// order (see inputs/input_columns.h). Adding a column to a file is adding its entry
// here (and its field in inputs/records.h): the reader, the warnings about irregular
// lines, the finite and range checks and the README check follow.
#pragma once

#include "inputs/input_columns.h"
#include "inputs/records.h"

namespace calvora {

const InputFile<MorphologyData>& morphologyFile();
const InputFile<BedData>& bedFile();
const InputFile<ShadingData>& shadingFile();
const InputFile<ShadingPercentData>& shadingPercentFile();
const InputFile<GroundwaterData>& groundwaterFile();
const InputFile<InflowData>& inflowFile();
const InputFile<WeatherData>& weatherFile();
const InputFile<SolarRadiationData>& solarRadiationFile();
const InputFile<TimeData>& timeFile();
const InputFile<CanopyData>& canopyFile();  // the physical scheme's optional file

}  // namespace calvora
