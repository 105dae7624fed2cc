// Readers of the ten input files. A file that cannot be opened is reported (log,
// then console) and gives an empty record; the run goes on.
#pragma once

#include <string>

#include "inputs/records.h"
#include "markup/config_file.h"

namespace calvora {

SolarRadiationData readSolarRadiationFile(const ConfigFile& config);
WeatherData readWeatherFile(const ConfigFile& config);
DemData readDemFile(const std::string& inputFolder);
ShadingData readShadingFile(const ConfigFile& config);
MorphologyData readMorphologyFile(const ConfigFile& config);
TimeData readTimeFile(const ConfigFile& config);
GroundwaterData readGroundwaterFile(const ConfigFile& config);
BedData readBedFile(const ConfigFile& config);
ShadingPercentData readShadingPercentFile(const ConfigFile& config);
InflowData readInflowFile(const ConfigFile& config);

}  // namespace calvora
