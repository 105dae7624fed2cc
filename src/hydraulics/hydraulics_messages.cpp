#include "hydraulics/hydraulics_messages.h"

#include <iostream>

#include "base/run_log.h"

namespace calvora {

namespace {

void reportLine(const char* message) {
  std::cout << message << '\n';
  appendLogLine(message);
}

}  // namespace

void reportDryChannel() { reportLine("The channel is going dry. "); }

void reportNonPositiveSlope() {
  reportLine("Slope cannot be less than or equal to zero unless you enter a control depth.");
}

}  // namespace calvora
