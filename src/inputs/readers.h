// Readers of the ten input files. A file that cannot be opened is reported (log,
// then console) and gives an empty record; the run goes on. Each reader that takes
// the configuration reads its settings from it, forms the path "<inputFolder>/<file>"
// and reads that path with the form that takes the path and the settings.
#pragma once

#include <cstdint>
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

// The same readers given the file's path. Lines are kept while startDate <= date <=
// endDate (weather, solar radiation), key <= nodeCount (the six reach files) or
// step <= timeStepCount (time).
SolarRadiationData readSolarRadiationFileAt(const std::string& path, int32_t startDate, int32_t endDate);
WeatherData readWeatherFileAt(const std::string& path, int32_t startDate, int32_t endDate);
// Throws InputError for a header with a negative count, or with more than a million
// cells or rows and more of them than the file has characters.
DemData readDemFileAt(const std::string& path);
ShadingData readShadingFileAt(const std::string& path, double nodeCount);
MorphologyData readMorphologyFileAt(const std::string& path, double nodeCount);
TimeData readTimeFileAt(const std::string& path, int32_t timeStepCount);
GroundwaterData readGroundwaterFileAt(const std::string& path, double nodeCount);
BedData readBedFileAt(const std::string& path, double nodeCount);
ShadingPercentData readShadingPercentFileAt(const std::string& path, double nodeCount);
InflowData readInflowFileAt(const std::string& path, double nodeCount);

}  // namespace calvora
