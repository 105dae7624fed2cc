/*
 * Turns the text of a parameter list into checked entries and applies candidate values to a set of
 * physical parameters. Reading loads the whole file into memory and hands it to the parser, which
 * works line by line and throws at the first problem, so a caller gets a complete, valid list or
 * none. Entries keep the order of the file, and that order is the contract: startValues returns
 * one number per entry in it, and withValues pairs values with entries by index alone.
 */
#include "calibrate/calibrated_parameters.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "base/input_error.h"
#include "base/number_format.h"
#include "base/text_fields.h"
#include "physical/physical_parameter_file.h"

namespace calvora {

std::vector<CalibratedParameter> parseCalibratedParameters(std::string_view text, const std::string& fileLabel) {
  std::vector<CalibratedParameter> parameters;
  bool header = false;
  int line = 0;
  while (!text.empty()) {
    // Without a final newline, find returns npos: substr then takes the rest as the last line and
    // text becomes empty, which ends the loop.
    const std::size_t end = text.find('\n');
    const std::string_view content = trimmed(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    // Counted before blank lines and comments are skipped, so the number in a message matches the
    // line in the file.
    ++line;
    if (content.empty() || content.front() == '#') continue;
    const std::string where = fileLabel + " line " + std::to_string(line);
    const std::vector<std::string_view> fields = commaFields(content);
    if (!header) {
      if (fields.size() != 4 || fields[0] != "name" || fields[1] != "lower" || fields[2] != "upper" ||
          fields[3] != "start") {
        throw InputError(where + ": the header must be name,lower,upper,start; it is \"" + std::string(content) +
                         "\".");
      }
      header = true;
      continue;
    }
    if (fields.size() != 4) {
      throw InputError(where + ": \"" + std::string(content) + "\" has " + std::to_string(fields.size()) +
                       " fields; a parameter line is name,lower,upper,start.");
    }
    CalibratedParameter p;
    p.definition = findPhysicalParameter(fields[0]);
    if (p.definition == nullptr) {
      throw InputError(where + ": there is no parameter \"" + std::string(fields[0]) + "\"; the parameters are " +
                       physicalParameterNames() + ".");
    }
    for (const CalibratedParameter& earlier : parameters) {
      if (earlier.definition == p.definition) {
        throw InputError(where + ": " + std::string(fields[0]) + " is listed a second time.");
      }
    }
    // Columns are counted from 1 with the name first, so k = 0 reads fields[1] into lower and
    // reports it as column 2.
    double* const values[] = {&p.lower, &p.upper, &p.start};
    for (std::size_t k = 0; k < 3; ++k) {
      const std::optional<double> value = parseNumberText(fields[k + 1]);
      if (!value || !std::isfinite(*value)) {
        throw InputError(where + ", column " + std::to_string(k + 2) + ": \"" + std::string(fields[k + 1]) +
                         "\" is not a finite number.");
      }
      *values[k] = *value;
    }
    const PhysicalParameterDefinition& d = *p.definition;
    // Bounds may equal the limits of the range, but lower must be strictly below upper: the search
    // divides by upper - lower when it scales values to 0 .. 1.
    if (!(p.lower >= d.lower && p.upper <= d.upper && p.lower < p.upper)) {
      throw InputError(where + ": the bounds " + numberText(p.lower) + " to " + numberText(p.upper) + " of " + d.name +
                       " must lie within its range " + numberText(d.lower) + " to " + numberText(d.upper) +
                       ", the lower below the upper.");
    }
    if (!(p.start >= p.lower && p.start <= p.upper)) {
      throw InputError(where + ": the start " + numberText(p.start) + " of " + d.name + " lies outside its bounds " +
                       numberText(p.lower) + " to " + numberText(p.upper) + ".");
    }
    parameters.push_back(p);
  }
  // Reached by an empty text, or one with only blank lines and comments.
  if (!header) throw InputError(fileLabel + ": no header name,lower,upper,start.");
  if (parameters.empty()) throw InputError(fileLabel + " lists no parameter to calibrate, only its header.");
  return parameters;
}

std::vector<CalibratedParameter> readCalibratedParameters(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw InputError("cannot open the parameter list " + path + ".");
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) throw InputError("cannot read the parameter list " + path + ".");
  return parseCalibratedParameters(text.str(), path);
}

PhysicalParameters withValues(const PhysicalParameters& base, const std::vector<CalibratedParameter>& parameters,
                              const Series& values) {
  PhysicalParameters p = base;
  // Needs at least as many values as parameters. Only the copy p changes, so base can serve any
  // number of runs.
  for (std::size_t k = 0; k < parameters.size(); ++k) parameters[k].definition->set(p, values[k]);
  return p;
}

Series startValues(const std::vector<CalibratedParameter>& parameters) {
  Series values;
  for (const CalibratedParameter& p : parameters) values.push_back(p.start);
  return values;
}

}  // namespace calvora
