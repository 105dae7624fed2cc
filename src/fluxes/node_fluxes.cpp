#include "fluxes/node_fluxes.h"

#include <iostream>

#include "app/run_log.h"
#include "model/truncation.h"

namespace calvora {

int32_t fineNodeOfUnsteady(double distanceStep, int32_t u) {
  if (u == 0) return 0;
  return truncateToInt32(u * distanceStep - 1.0);
}

void reportWrongMethodology(std::string_view message) {
  std::cout << message << '\n';
  appendLogLine(message);
}

}  // namespace calvora
