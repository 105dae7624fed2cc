/*
 * Reads physical parameters from text and writes them back in the same form. A file is loaded
 * whole and cut into lines; each data line is split at its comma, parseNumberText reads the value
 * and setPhysicalParameter checks and stores it. A NAME=VALUE assignment ends in the same two
 * calls. Refusals leave as InputError with a label of the source. parameterFileText goes the other
 * way, producing text that parseParameterFile accepts.
 */
#include "physical/physical_parameter_file.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>

#include "base/input_error.h"
#include "base/text_fields.h"

namespace calvora {

std::optional<double> parseNumberText(std::string_view text) {
  text = trimmed(text);
  // std::from_chars takes no leading plus sign, so one is dropped here: "+1.5" reads as 1.5.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The number must end where the text ends, so "1.5 K" gives nothing, and neither does a value
  // too large for a double, such as 1e999. The words inf and nan do pass; setPhysicalParameter
  // refuses them.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

void parseParameterFile(std::string_view text, const std::string& fileLabel, PhysicalParameters& parameters) {
  std::set<std::string, std::less<>> seen;
  bool header = false;
  int line = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view raw = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    // Counted before the skip below, so that messages give the line's number in the file.
    ++line;
    const std::string_view content = trimmed(raw);
    if (content.empty() || content.front() == '#') continue;
    const std::string where = fileLabel + " line " + std::to_string(line);
    const std::size_t comma = content.find(',');
    if (comma == std::string_view::npos || content.find(',', comma + 1) != std::string_view::npos) {
      throw InputError(where + ": \"" + std::string(content) + "\" is not two fields NAME,VALUE.");
    }
    const std::string_view name = trimmed(content.substr(0, comma));
    const std::string_view valueText = trimmed(content.substr(comma + 1));
    if (!header) {
      if (name != "name" || valueText != "value") {
        throw InputError(where + ": the header must be name,value; it is \"" + std::string(content) + "\".");
      }
      header = true;
      continue;
    }
    const std::optional<double> value = parseNumberText(valueText);
    if (!value) {
      throw InputError(where + ", column 2: \"" + std::string(valueText) + "\" is not a number.");
    }
    if (!seen.insert(std::string(name)).second) {
      throw InputError(where + ": " + std::string(name) + " is given a second time.");
    }
    // Lines before a refused one have already been set on parameters when the exception leaves.
    setPhysicalParameter(parameters, name, *value, where);
  }
  if (!header) throw InputError(fileLabel + ": no header name,value; the file holds no parameter.");
}

void readParameterFile(const std::string& path, PhysicalParameters& parameters) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw InputError("the parameter file " + path + " cannot be opened.");
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) throw InputError("the parameter file " + path + " cannot be read.");
  parseParameterFile(text.str(), path, parameters);
}

void parseParameterAssignment(std::string_view assignment, const std::string& where,
                              PhysicalParameters& parameters) {
  // Only the first = divides the text: in "a=b=1" the value is "b=1", which is refused as no
  // number.
  const std::size_t equals = assignment.find('=');
  if (equals == std::string_view::npos) {
    throw InputError(where + ": \"" + std::string(assignment) + "\" is not NAME=VALUE.");
  }
  const std::string_view name = trimmed(assignment.substr(0, equals));
  const std::optional<double> value = parseNumberText(assignment.substr(equals + 1));
  if (!value) {
    throw InputError(where + ": the value of " + std::string(name) + ", \"" +
                     std::string(assignment.substr(equals + 1)) + "\", is not a number.");
  }
  setPhysicalParameter(parameters, name, *value, where);
}

std::string exactNumberText(double value) {
  // The longest text has 24 characters (sign, 17 digits, point, e, exponent sign, three exponent
  // digits), so 40 holds it with its terminator. 0.1 comes out as 0.10000000000000001.
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.17g", value);
  return buffer;
}

std::string parameterFileText(const std::vector<std::pair<std::string, double>>& values,
                              const std::vector<std::string>& comments) {
  std::string text;
  // Each comment must be a single line: only its start gets the # that makes the parser skip it.
  for (const std::string& comment : comments) text += "# " + comment + "\n";
  text += "name,value\n";
  for (const auto& [name, value] : values) text += name + "," + exactNumberText(value) + "\n";
  return text;
}

}  // namespace calvora
