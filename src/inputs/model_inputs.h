// The input-data container of a run: the configuration and the ten input records,
// read once in a fixed order and read-only afterwards.
#pragma once

#include "base/reporter.h"
#include "inputs/forcing_as_written.h"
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
  ForcingAsWritten forcingAsWritten;  // the physical scheme's reading of the hourly forcing
  CanopyData canopy;                  // the physical scheme's optional Canopy.dat
};

// Reads, for the configuration read, solar radiation, weather, terrain grid, shading,
// morphology, time, groundwater, bed, shading percent and inflow, in that order; the
// readers' messages go to reporter. Then the forcing as written, silently, and
// Canopy.dat where it exists.
ModelInputs readModelInputs(ConfigFile config, Reporter& reporter);

}  // namespace calvora
