// The parameters a calibration fits (PARAMS.csv): comma-separated, the header
// name,lower,upper,start, then one physical parameter a line with its bounds and the value
// the search starts from. Blank lines and lines starting with # are skipped.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/series.h"
#include "physical/physical_parameters.h"

namespace calvora {

struct CalibratedParameter {
  const PhysicalParameterDefinition* definition = nullptr;
  double lower = 0.0, upper = 0.0, start = 0.0;
};

// Parses the text of a parameter list. A missing header, a line without four fields, a
// value that is not a number, an unknown name, a name given twice, bounds outside the
// parameter's range or not lower < upper, a start outside the bounds and a list without
// parameters throw InputError naming fileLabel, the line and the value.
std::vector<CalibratedParameter> parseCalibratedParameters(std::string_view text, const std::string& fileLabel);

// Reads and parses the file at path; a file that cannot be read throws InputError.
std::vector<CalibratedParameter> readCalibratedParameters(const std::string& path);

// The parameters of a run: base with each calibrated parameter set to its value
// (values[k] for parameters[k]; each within the parameter's range).
PhysicalParameters withValues(const PhysicalParameters& base, const std::vector<CalibratedParameter>& parameters,
                              const Series& values);

Series startValues(const std::vector<CalibratedParameter>& parameters);

}  // namespace calvora
