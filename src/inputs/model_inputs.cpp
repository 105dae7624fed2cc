#include "inputs/model_inputs.h"

#include <utility>

#include "inputs/readers.h"

namespace calvora {

ModelInputs readModelInputs(ConfigFile config) {
  // Designated order: each reader runs after the one before it, so messages of
  // missing files appear in this order.
  SolarRadiationData solarRadiation = readSolarRadiationFile(config);
  WeatherData weather = readWeatherFile(config);
  DemData dem = readDemFile(config.inputFolder());
  ShadingData shading = readShadingFile(config);
  MorphologyData morphology = readMorphologyFile(config);
  TimeData time = readTimeFile(config);
  GroundwaterData groundwater = readGroundwaterFile(config);
  BedData bed = readBedFile(config);
  ShadingPercentData shadingPercent = readShadingPercentFile(config);
  InflowData inflow = readInflowFile(config);
  return ModelInputs{std::move(config),         std::move(solarRadiation), std::move(weather),
                     std::move(dem),            std::move(shading),        std::move(morphology),
                     std::move(time),           std::move(groundwater),    std::move(bed),
                     std::move(shadingPercent), std::move(inflow)};
}

}  // namespace calvora
