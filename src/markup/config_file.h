// The configuration of a run: the markup file read into a document tree, and one
// accessor per configuration value. Values are positional attributes of the five
// section elements; double quotes are removed; integers convert with atoi, reals
// with atof; a position past the last attribute reads as the text "end".
#pragma once

#include <cstdint>
#include <string>

namespace calvora {

class ConfigFile {
 public:
  // Reads the file; a markup error prints its message and ends the process (status 1).
  explicit ConfigFile(std::string path);

  // Reads markup held in memory, exactly as a file with that content would be read.
  static ConfigFile fromText(const std::string& markupText);

  std::string inputFolder() const;
  std::string outputFolder() const;
  int32_t startDate() const;
  int32_t endDate() const;
  int32_t startHour() const;
  int32_t shadingMethod() const;
  double initialWaterTemperature() const;
  double shadowOffsetFactor() const;
  double explicitMethodRoughness() const;
  double extinctionPathLength() const;
  double latitude() const;
  double longitude() const;
  int32_t timeZone() const;
  double nodeCount() const;
  double methodologyCode() const;
  int32_t timeStepCount() const;
  int32_t sensibleHeatMethod() const;
  int32_t distanceStep() const;
  double unsteadyTimeStep() const;
};

}  // namespace calvora
