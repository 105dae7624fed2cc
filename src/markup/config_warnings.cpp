#include "markup/config_warnings.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "base/input_error.h"
#include "base/number_format.h"

namespace calvora {

namespace {

enum class Kind { unused, text, integer, real };

struct Attribute {
  Kind kind;
  const char* meaning;
};

struct Element {
  ConfigSection section;
  const char* name;
  std::vector<Attribute> attributes;  // by position, as ConfigFile reads them
};

const std::vector<Element>& elements() {
  static const std::vector<Element> list = {
      {ConfigSection::inputs, "Inputs", {{Kind::text, "input folder"}}},
      {ConfigSection::outputs, "Outputs", {{Kind::text, "output folder"}}},
      {ConfigSection::temporalDomain,
       "Temporal_Domain",
       {{Kind::integer, "start date"},
        {Kind::integer, "end date"},
        {Kind::unused, ""},
        {Kind::integer, "start hour"},
        {Kind::integer, "shading method"},
        {Kind::real, "initial water temperature"},
        {Kind::real, "shadow offset factor"},
        {Kind::real, "roughness"},
        {Kind::real, "extinction path length"}}},
      {ConfigSection::shadingInputs,
       "Shading_inputs",
       {{Kind::real, "latitude"},
        {Kind::real, "longitude"},
        {Kind::unused, ""},
        {Kind::unused, ""},
        {Kind::integer, "time zone"},
        {Kind::real, "number of nodes"},
        {Kind::real, "methodology code"},
        {Kind::unused, ""},
        {Kind::integer, "number of time steps"},
        {Kind::integer, "sensible-heat method"}}},
      {ConfigSection::unsteadyInputs,
       "Unsteady_inputs",
       {{Kind::integer, "unsteady node spacing"}, {Kind::real, "unsteady time step"}}},
  };
  return list;
}

bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }


// The characters atoi (integer) or atof (real) takes from text, blanks before included.
std::size_t numberLength(const std::string& text, Kind kind) {
  if (kind == Kind::real) {
    char* end = nullptr;
    std::strtod(text.c_str(), &end);
    return static_cast<std::size_t>(end - text.c_str());
  }
  std::size_t at = 0;
  while (at < text.size() && isSpace(text[at])) ++at;
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
  const std::size_t digitsAt = at;
  while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
  return at == digitsAt ? 0 : at;
}

std::string readAs(const std::string& bare, Kind kind) {
  return kind == Kind::real ? numberText(std::atof(bare.c_str())) : std::to_string(std::atoi(bare.c_str()));
}

std::string where(const Element& element, std::size_t position, const std::string& name) {
  std::string text = "Warning: configuration element " + std::string(element.name) + ", attribute " +
                     std::to_string(position + 1) + " (" + name;
  if (position < element.attributes.size() && element.attributes[position].kind != Kind::unused) {
    text += std::string(", the ") + element.attributes[position].meaning;
  }
  return text + ")";
}

}  // namespace

std::vector<std::string> configurationWarnings(const ConfigFile& config) {
  std::vector<std::string> warnings;
  for (const Element& element : elements()) {
    const auto& attributes = config.attributes(element.section);
    for (std::size_t position = 0; position < attributes.size(); ++position) {
      const auto& [name, value] = attributes[position];
      if (value.empty() || value.front() != '"') {
        warnings.push_back(where(element, position, name) + ": the value is written without double quotes and " +
                           "reads as \"" + withoutQuotes(value) +
                           "\"; every later attribute of the element is shifted. Write every value in double "
                           "quotes.");
        break;  // the later positions no longer mean what they say
      }
      if (position >= element.attributes.size()) continue;
      const Kind kind = element.attributes[position].kind;
      if (kind != Kind::integer && kind != Kind::real) continue;
      const std::string bare = withoutQuotes(value);
      const std::size_t used = numberLength(bare, kind);
      const bool restBlank = std::all_of(bare.begin() + static_cast<std::ptrdiff_t>(used), bare.end(), isSpace);
      if (used > 0 && restBlank) continue;
      warnings.push_back(where(element, position, name) + " holds " + value + ", which reads as " +
                         readAs(bare, kind) + ".");
    }
  }
  return warnings;
}

void requireWholeNumbersInRange(const ConfigFile& config) {
  for (const Element& element : elements()) {
    const auto& attributes = config.attributes(element.section);
    for (std::size_t position = 0; position < attributes.size() && position < element.attributes.size(); ++position) {
      if (element.attributes[position].kind != Kind::integer) continue;
      const std::string bare = withoutQuotes(attributes[position].second);
      // The digits the reading takes, as a number of any size.
      std::size_t at = 0;
      while (at < bare.size() && isSpace(bare[at])) ++at;
      const bool negative = at < bare.size() && bare[at] == '-';
      if (at < bare.size() && (bare[at] == '-' || bare[at] == '+')) ++at;
      double magnitude = 0.0;
      for (; at < bare.size() && bare[at] >= '0' && bare[at] <= '9'; ++at) magnitude = magnitude * 10.0 + (bare[at] - '0');
      const double value = negative ? -magnitude : magnitude;
      if (value >= -2147483648.0 && value <= 2147483647.0) continue;
      throw InputError("configuration element " + std::string(element.name) + ", attribute " +
                       std::to_string(position + 1) + " (" + attributes[position].first + ", the " +
                       element.attributes[position].meaning + ") holds " + attributes[position].second +
                       ", a whole number beyond -2147483648 to 2147483647, the whole numbers the run can hold.");
    }
  }
}

void reportConfigurationWarnings(const ConfigFile& config, Reporter& reporter) {
  for (const std::string& warning : configurationWarnings(config)) reporter.line(warning);
}

}  // namespace calvora
