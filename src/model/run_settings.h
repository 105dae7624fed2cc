// Run settings parsed once from the configuration: the methodology, the shading method
// and the sensible-heat method as enums. A wrong methodology code parses to nothing (the
// run then ends with the wrong-code message); a wrong shading or sensible-heat code to
// `unknown`, which the run carries on with: the flux operations print their
// "Wrong ... methodology!!" message at every call.
#pragma once

#include <optional>

#include "markup/config_file.h"

namespace calvora {

enum class Methodology { crankNicolson = 1, explicitUnsteady = 2, rungeKutta = 3, physical = 4 };

// How the banks shade the water: from the heights of Shading.dat and the sky view
// factors, or from the fixed percentages of ShadingPercent.dat.
enum class ShadingMethod { unknown = 0, heightsAndSkyView = 1, fixedPercentages = 2 };

// The sensible-heat formula: a logarithmic wind profile, the Bowen ratio applied to the
// latent heat, or the Bowen ratio applied to a wind-function evaporation.
enum class SensibleHeatMethod { unknown = 0, windProfile = 1, bowenRatioOfLatent = 2, bowenRatioOfWindFunction = 3 };

// The code as the configuration gives it, truncated toward zero to a whole number;
// nothing for a code other than 1 to 4 (the run then prints the wrong-code message).
std::optional<Methodology> parseMethodology(double code);
ShadingMethod parseShadingMethod(int code);            // 1 or 2, else unknown
SensibleHeatMethod parseSensibleHeatMethod(int code);  // 1, 2 or 3, else unknown

struct RunSettings {
  std::optional<Methodology> methodology;
  ShadingMethod shadingMethod = ShadingMethod::unknown;
  SensibleHeatMethod sensibleHeatMethod = SensibleHeatMethod::unknown;
};

RunSettings readRunSettings(const ConfigFile& config);

// Methodology 1 or 3: the schemes on the fine grid whose roughness comes from the
// reference discharge.
inline bool isFineGridScheme(std::optional<Methodology> methodology) {
  return methodology == Methodology::crankNicolson || methodology == Methodology::rungeKutta;
}

}  // namespace calvora
