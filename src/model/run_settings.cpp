#include "model/run_settings.h"

#include "model/truncation.h"

namespace calvora {

std::optional<Methodology> parseMethodology(double code) {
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

}  // namespace calvora
