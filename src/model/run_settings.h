// Run settings parsed once from the configuration: the methodology code as an enum.
#pragma once

#include <optional>

namespace calvora {

enum class Methodology { crankNicolson = 1, explicitUnsteady = 2, rungeKutta = 3, physical = 4 };

// The code as the configuration gives it, truncated toward zero to a whole number;
// nothing for a code other than 1 to 4 (the run then prints the wrong-code message).
std::optional<Methodology> parseMethodology(double code);

}  // namespace calvora
