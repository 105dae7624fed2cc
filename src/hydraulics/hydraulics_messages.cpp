#include "hydraulics/hydraulics_messages.h"

#include <iostream>
#include <string_view>

#include "base/run_log.h"

namespace calvora {

namespace {

constexpr std::string_view kDryChannel = "The channel is going dry. ";
constexpr std::string_view kNonPositiveSlope =
    "Slope cannot be less than or equal to zero unless you enter a control depth.";

}  // namespace

void reportDryChannel(Reporter& reporter) { reporter.line(kDryChannel); }

void reportNonPositiveSlope(Reporter& reporter) { reporter.line(kNonPositiveSlope); }

void reportNonPositiveSlope() {
  std::cout << kNonPositiveSlope << '\n';
  appendLogLine(kNonPositiveSlope);
}

}  // namespace calvora
