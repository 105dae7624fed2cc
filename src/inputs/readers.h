// Readers of the ten input files. A file that cannot be opened is reported (log,
// then console) and gives an empty record; the run goes on. Every message of a reader
// (those reports, the console texts, the warnings about irregular lines) goes to the
// reporter given. Each reader that takes
// the configuration reads its settings from it, forms the path "<inputFolder>/<file>"
// and reads that path with the form that takes the path and the settings.
#pragma once

#include <cstdint>
#include <string>

#include "base/reporter.h"
#include "inputs/records.h"
#include "markup/config_file.h"

namespace calvora {

SolarRadiationData readSolarRadiationFile(const ConfigFile& config, Reporter& reporter);
WeatherData readWeatherFile(const ConfigFile& config, Reporter& reporter);
DemData readDemFile(const std::string& inputFolder, Reporter& reporter);
ShadingData readShadingFile(const ConfigFile& config, Reporter& reporter);
MorphologyData readMorphologyFile(const ConfigFile& config, Reporter& reporter);
TimeData readTimeFile(const ConfigFile& config, Reporter& reporter);
GroundwaterData readGroundwaterFile(const ConfigFile& config, Reporter& reporter);
BedData readBedFile(const ConfigFile& config, Reporter& reporter);
ShadingPercentData readShadingPercentFile(const ConfigFile& config, Reporter& reporter);
InflowData readInflowFile(const ConfigFile& config, Reporter& reporter);
CanopyData readCanopyFile(const ConfigFile& config, Reporter& reporter);

// The same readers given the file's path. Lines are kept while startDate <= date <=
// endDate (weather, solar radiation), key <= nodeCount (the six reach files) or
// step <= timeStepCount (time).
SolarRadiationData readSolarRadiationFileAt(const std::string& path, int32_t startDate, int32_t endDate,
                                            Reporter& reporter);
WeatherData readWeatherFileAt(const std::string& path, int32_t startDate, int32_t endDate, Reporter& reporter);
// Throws InputError for a header with a negative count, or with more than a million
// cells or rows and more of them than the file has characters.
DemData readDemFileAt(const std::string& path, Reporter& reporter);
ShadingData readShadingFileAt(const std::string& path, double nodeCount, Reporter& reporter);
MorphologyData readMorphologyFileAt(const std::string& path, double nodeCount, Reporter& reporter);
TimeData readTimeFileAt(const std::string& path, int32_t timeStepCount, Reporter& reporter);
GroundwaterData readGroundwaterFileAt(const std::string& path, double nodeCount, Reporter& reporter);
BedData readBedFileAt(const std::string& path, double nodeCount, Reporter& reporter);
ShadingPercentData readShadingPercentFileAt(const std::string& path, double nodeCount, Reporter& reporter);
InflowData readInflowFileAt(const std::string& path, double nodeCount, Reporter& reporter);
// Canopy.dat is optional: a file that does not exist gives the empty record, silently.
CanopyData readCanopyFileAt(const std::string& path, double nodeCount, Reporter& reporter);

// The forcing as written, for the physical scheme (inputs/forcing_as_written.h): the
// same fields and line rules, but SolarRadiation.dat with each line of the dates stored
// once and its radiation unchanged, nothing echoed; Inflow.dat with every line, whatever
// its id. The legacy reading of the same files has reported their messages already:
// callers pass a reporter that keeps nothing.
SolarRadiationData readSolarRadiationAsWrittenAt(const std::string& path, int32_t startDate, int32_t endDate,
                                                 Reporter& reporter);
InflowData readInflowAsWrittenAt(const std::string& path, Reporter& reporter);

}  // namespace calvora
