// Fuzz target of the parameter texts: the bytes are read as a parameter file (calvora
// --parameters), as a NAME=VALUE assignment (--set) and as a calibration's parameter list
// (calvora-calibrate --parameters), whose start values are then set. A refused text
// (InputError) is an expected outcome.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/input_error.h"
#include "calibrate/calibrated_parameters.h"
#include "physical/physical_parameter_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    calvora::PhysicalParameters parameters;
    calvora::parseParameterFile(text, "best.csv", parameters);
    if (!calvora::changesReach(parameters) && parameters.roughnessFactor != 1.0) __builtin_trap();
  } catch (const calvora::InputError&) {
  }
  try {
    calvora::PhysicalParameters parameters;
    calvora::parseParameterAssignment(text, "--set", parameters);
  } catch (const calvora::InputError&) {
  }
  try {
    const std::vector<calvora::CalibratedParameter> list = calvora::parseCalibratedParameters(text, "params.csv");
    calvora::withValues({}, list, calvora::startValues(list));
  } catch (const calvora::InputError&) {
  }
  return 0;
}
