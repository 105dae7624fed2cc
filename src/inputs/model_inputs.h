// The input-data container of a run: the configuration and the ten input records,
// read once in a fixed order and read-only afterwards.
#pragma once

#include <string>

#include "base/reporter.h"
#include "inputs/records.h"
#include "markup/config_file.h"

namespace calvora {

struct ModelInputs {
  ConfigFile config;
  SolarRadiationData solarRadiation;
  WeatherData weather;
  DemData dem;
  ShadingData shading;
  MorphologyData morphology;
  TimeData time;
  GroundwaterData groundwater;
  BedData bed;
  ShadingPercentData shadingPercent;
  InflowData inflow;
};

// Reads the configuration, then solar radiation, weather, terrain grid, shading,
// morphology, time, groundwater, bed, shading percent and inflow, in that order; the
// readers' messages go to reporter.
ModelInputs loadModelInputs(std::string configPath, Reporter& reporter);

// The same readers for a configuration already read.
ModelInputs readModelInputs(ConfigFile config, Reporter& reporter);

}  // namespace calvora
