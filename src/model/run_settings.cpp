/*
 * Turns the configuration's numeric codes into the enums that the model branches on.
 * readRunSettings fetches each code once and passes it through its own parser; the parsers keep no
 * state, so the order of the calls does not matter.
 */
#include "model/run_settings.h"

#include "base/truncation.h"

namespace calvora {

std::optional<Methodology> parseMethodology(double code) {
  // The code is a double, so its fraction is dropped before the match: 2.9 selects the explicit
  // scheme, while 0.9 becomes 0 and gives nothing.
  switch (truncateToInt32(code)) {
    case 1:
      return Methodology::crankNicolson;
    case 2:
      return Methodology::explicitUnsteady;
    case 3:
      return Methodology::rungeKutta;
    case 4:
      return Methodology::physical;
    default:
      return std::nullopt;
  }
}

ShadingMethod parseShadingMethod(int code) {
  switch (code) {
    case 1:
      return ShadingMethod::heightsAndSkyView;
    case 2:
      return ShadingMethod::fixedPercentages;
    default:
      return ShadingMethod::unknown;
  }
}

SensibleHeatMethod parseSensibleHeatMethod(int code) {
  switch (code) {
    case 1:
      return SensibleHeatMethod::windProfile;
    case 2:
      return SensibleHeatMethod::bowenRatioOfLatent;
    case 3:
      return SensibleHeatMethod::bowenRatioOfWindFunction;
    default:
      return SensibleHeatMethod::unknown;
  }
}

RunSettings readRunSettings(const ConfigFile& config) {
  RunSettings settings;
  settings.methodology = parseMethodology(config.methodologyCode());
  settings.shadingMethod = parseShadingMethod(config.shadingMethod());
  settings.sensibleHeatMethod = parseSensibleHeatMethod(config.sensibleHeatMethod());
  return settings;
}

}  // namespace calvora
