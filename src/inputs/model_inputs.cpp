/*
 * Runs the input readers one after the other on a single configuration and gathers their records
 * into one ModelInputs.
 */
#include "inputs/model_inputs.h"

#include <utility>

#include "inputs/readers.h"

namespace calvora {

ModelInputs readModelInputs(ConfigFile config, Reporter& reporter) {
  // Designated order: each reader runs after the one before it, so messages of
  // missing files appear in this order.
  SolarRadiationData solarRadiation = readSolarRadiationFile(config, reporter);
  WeatherData weather = readWeatherFile(config, reporter);
  DemData dem = readDemFile(config.inputFolder(), reporter);
  ShadingData shading = readShadingFile(config, reporter);
  MorphologyData morphology = readMorphologyFile(config, reporter);
  TimeData time = readTimeFile(config, reporter);
  GroundwaterData groundwater = readGroundwaterFile(config, reporter);
  BedData bed = readBedFile(config, reporter);
  ShadingPercentData shadingPercent = readShadingPercentFile(config, reporter);
  InflowData inflow = readInflowFile(config, reporter);
  // readForcingAsWritten gets no reporter: it goes over forcing files whose messages the readers
  // above have already given.
  ForcingAsWritten forcingAsWritten = readForcingAsWritten(config);
  CanopyData canopy = readCanopyFile(config, reporter);
  // The values are matched to the members by position, so this list must follow the declaration
  // order in ModelInputs. config can be moved from here because every reader has finished with it.
  return ModelInputs{std::move(config),         std::move(solarRadiation), std::move(weather),
                     std::move(dem),            std::move(shading),        std::move(morphology),
                     std::move(time),           std::move(groundwater),    std::move(bed),
                     std::move(shadingPercent), std::move(inflow),
                     std::move(forcingAsWritten), std::move(canopy)};
}

}  // namespace calvora
