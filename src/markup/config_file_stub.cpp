// Placeholder until the markup reader lands: every value reads as empty or zero.
#include "markup/config_file.h"

namespace calvora {

// The path is ignored and no file is opened, so construction cannot fail on markup or end the
// process. The section lists stay empty and the tree pointer null, with the numeric fields at
// their in-class zeros.
ConfigFile::ConfigFile(std::string) {}
ConfigFile ConfigFile::fromText(const std::string&) { return ConfigFile(std::string()); }
// The getters return fixed values rather than the fields, so changing a field's initial value in
// the header would have no effect on them.
std::string ConfigFile::inputFolder() const { return {}; }
std::string ConfigFile::outputFolder() const { return {}; }
int32_t ConfigFile::startDate() const { return 0; }
int32_t ConfigFile::endDate() const { return 0; }
int32_t ConfigFile::startHour() const { return 0; }
int32_t ConfigFile::shadingMethod() const { return 0; }
double ConfigFile::initialWaterTemperature() const { return 0.0; }
double ConfigFile::shadowOffsetFactor() const { return 0.0; }
double ConfigFile::explicitMethodRoughness() const { return 0.0; }
double ConfigFile::extinctionPathLength() const { return 0.0; }
double ConfigFile::latitude() const { return 0.0; }
double ConfigFile::longitude() const { return 0.0; }
int32_t ConfigFile::timeZone() const { return 0; }
double ConfigFile::nodeCount() const { return 0.0; }
double ConfigFile::methodologyCode() const { return 0.0; }
int32_t ConfigFile::timeStepCount() const { return 0; }
int32_t ConfigFile::sensibleHeatMethod() const { return 0; }
int32_t ConfigFile::distanceStep() const { return 0; }
double ConfigFile::unsteadyTimeStep() const { return 0.0; }

}  // namespace calvora
