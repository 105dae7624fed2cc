/*
 * Sends fixed warning texts to the reporter and returns; neither function stops the run, so a
 * caller that must refuse it throws InputError itself.
 */
#include "hydraulics/hydraulics_messages.h"

#include <string_view>

namespace calvora {

namespace {

constexpr std::string_view kDryChannel = "The channel is going dry. ";
constexpr std::string_view kNonPositiveSlope =
    "Slope cannot be less than or equal to zero unless you enter a control depth.";

}  // namespace

void reportDryChannel(Reporter& reporter) { reporter.line(kDryChannel); }

void reportNonPositiveSlope(Reporter& reporter) { reporter.line(kNonPositiveSlope); }

}  // namespace calvora
