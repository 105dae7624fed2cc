// Placeholder until the file readers land: every record is empty.
#include "inputs/readers.h"

namespace calvora {

// The empty braces give a record with rowCount 0 and no stored values, so a loop over its rows
// does nothing. The parameter is unnamed because it is not read; the same goes for the functions
// below.
SolarRadiationData readSolarRadiationFile(const ConfigFile&) { return {}; }
WeatherData readWeatherFile(const ConfigFile&) { return {}; }
DemData readDemFile(const std::string&) { return {}; }
ShadingData readShadingFile(const ConfigFile&) { return {}; }
MorphologyData readMorphologyFile(const ConfigFile&) { return {}; }
TimeData readTimeFile(const ConfigFile&) { return {}; }
GroundwaterData readGroundwaterFile(const ConfigFile&) { return {}; }
BedData readBedFile(const ConfigFile&) { return {}; }
ShadingPercentData readShadingPercentFile(const ConfigFile&) { return {}; }
InflowData readInflowFile(const ConfigFile&) { return {}; }

}  // namespace calvora
