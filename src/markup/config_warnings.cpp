/*
 * Compares the attributes of a configuration with the table from configElements() and puts what it
 * finds into words. Two independent passes walk that table and skip elements without a section:
 * one collects warnings and returns them, the other throws at the first whole number out of range.
 * The warning pass looks at an element's names first and then at its values, and leaves the
 * element at its first unquoted value. Positions count from 0 in the code and from 1 in the
 * messages.
 */
#include "markup/config_warnings.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "base/input_error.h"
#include "base/number_format.h"

namespace calvora {

namespace {

// The range '\t' to '\r' covers tab, line feed, vertical tab, form feed and carriage return.
// Unlike std::isspace, this is defined for negative char values too.
bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }


// The characters atoi (integer) or atof (real) takes from text, blanks before included.
std::size_t numberLength(const std::string& text, AttributeKind kind) {
  // strtod leaves end at the start of the text when it finds no number, so the length is then 0.
  // It also takes exponents: "1e3x" gives 3.
  if (kind == AttributeKind::real) {
    char* end = nullptr;
    std::strtod(text.c_str(), &end);
    return static_cast<std::size_t>(end - text.c_str());
  }
  std::size_t at = 0;
  while (at < text.size() && isSpace(text[at])) ++at;
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
  const std::size_t digitsAt = at;
  while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
  // Without a digit the blanks and sign passed over do not count: "-" gives 0, while " -7x" gives
  // 3.
  return at == digitsAt ? 0 : at;
}

std::string readAs(const std::string& bare, AttributeKind kind) {
  return kind == AttributeKind::real ? numberText(std::atof(bare.c_str())) : std::to_string(std::atoi(bare.c_str()));
}

std::string where(const ConfigElement& element, std::size_t position, const std::string& name) {
  std::string text = "Warning: configuration element " + std::string(element.name) + ", attribute " +
                     std::to_string(position + 1) + " (" + name;
  // A position beyond the table has no entry to index, and an unused one has no purpose to name;
  // both get the written name alone.
  if (position < element.attributes.size() && element.attributes[position].kind != AttributeKind::unused) {
    text += ", the ";
    text += element.attributes[position].meaning;
  }
  return text + ")";
}

// What the attribute at a position is for: "the initial water temperature" or "not read".
std::string purpose(const ConfigAttribute& attribute) {
  if (attribute.kind == AttributeKind::unused) return "a position the run does not read";
  return "the " + std::string(attribute.meaning);
}

// Names that belong to another position, attributes missing and attributes beyond the
// table: positions decide, so each is read as before and said.
void addNameWarnings(const ConfigElement& element, const std::vector<std::pair<std::string, std::string>>& attributes,
                     std::vector<std::string>& warnings) {
  const std::vector<ConfigAttribute>& expected = element.attributes;
  const std::string prefix = "Warning: configuration element " + std::string(element.name) + ", attribute ";
  for (std::size_t position = 0; position < attributes.size() && position < expected.size(); ++position) {
    const std::string& name = attributes[position].first;
    // The position's own name is accepted before the others are searched. A name that matches no
    // position at all gets no warning, since only the order of the values counts.
    if (name == expected[position].expectedName) continue;
    for (std::size_t other = 0; other < expected.size(); ++other) {
      if (other == position || name != expected[other].expectedName) continue;
      warnings.push_back(prefix + std::to_string(position + 1) + " is named " + name + ", the name of attribute " +
                         std::to_string(other + 1) + " (" + purpose(expected[other]) +
                         "); attributes are read by position, so its value is read as " + purpose(expected[position]) +
                         " (expected name " + std::string(expected[position].expectedName) + ").");
      // One warning per attribute is enough, even if the table holds the same name at several
      // positions.
      break;
    }
  }
  // Attributes can only be missing at the end, because positions are filled in order: with 5
  // expected and 3 written, attributes 4 and 5 are looked at here.
  for (std::size_t position = attributes.size(); position < expected.size(); ++position) {
    if (!expected[position].defaultText.empty()) continue;  // optional: its default holds
    warnings.push_back(prefix + std::to_string(position + 1) + " (" + std::string(expected[position].expectedName) +
                       ", " + purpose(expected[position]) +
                       ") is missing; it reads as the text \"end\" (0 as a number).");
  }
  for (std::size_t position = expected.size(); position < attributes.size(); ++position) {
    warnings.push_back(prefix + std::to_string(position + 1) + " (" + attributes[position].first +
                       ") is not read: the element has " + std::to_string(expected.size()) + " attributes.");
  }
}

}  // namespace

std::vector<std::string> configurationWarnings(const ConfigFile& config) {
  std::vector<std::string> warnings;
  for (const ConfigElement& element : configElements()) {
    if (!element.section) continue;  // an optional element read by name checks its own attributes
    const auto& attributes = config.attributes(*element.section);
    // An empty value counts as unquoted, and testing for it first keeps front() from being called
    // on an empty string.
    const bool unquoted = std::any_of(attributes.begin(), attributes.end(), [](const auto& attribute) {
      return attribute.second.empty() || attribute.second.front() != '"';
    });
    // With one unquoted value in the element, the names would seem misplaced or missing merely
    // because of the shift, so only the value warning below is given.
    if (!unquoted) addNameWarnings(element, attributes, warnings);  // an unquoted value shifts the names too
    for (std::size_t position = 0; position < attributes.size(); ++position) {
      const auto& [name, value] = attributes[position];
      if (value.empty() || value.front() != '"') {
        warnings.push_back(where(element, position, name) + ": the value is written without double quotes and " +
                           "reads as \"" + withoutQuotes(value) +
                           "\"; every later attribute of the element is shifted. Write every value in double "
                           "quotes.");
        break;  // the later positions no longer mean what they say
      }
      // This comes after the quote test, so a surplus attribute is still checked for quotes; it
      // has no table entry to take a kind from.
      if (position >= element.attributes.size()) continue;
      const AttributeKind kind = element.attributes[position].kind;
      if (kind != AttributeKind::integer && kind != AttributeKind::real) continue;
      const std::string bare = withoutQuotes(value);
      const std::size_t used = numberLength(bare, kind);
      // Blanks after the number are harmless: "15 " uses 2 characters and the rest is blank. For
      // "15,0" the rest is ",0", so it is reported as reading as 15.
      const bool restBlank = std::all_of(bare.begin() + static_cast<std::ptrdiff_t>(used), bare.end(), isSpace);
      // The test for used is needed because an empty or blank text also has a blank rest; it holds
      // no number and is reported as reading as 0.
      if (used > 0 && restBlank) continue;
      warnings.push_back(where(element, position, name) + " holds " + value + ", which reads as " +
                         readAs(bare, kind) + ".");
    }
  }
  return warnings;
}

// Works on every integer position in the table, also after an unquoted value, and throws at the
// first one out of range. Attributes beyond the table are passed over.
void requireWholeNumbersInRange(const ConfigFile& config) {
  for (const ConfigElement& element : configElements()) {
    if (!element.section) continue;  // an optional element read by name checks its own attributes
    const auto& attributes = config.attributes(*element.section);
    for (std::size_t position = 0; position < attributes.size() && position < element.attributes.size(); ++position) {
      if (element.attributes[position].kind != AttributeKind::integer) continue;
      const std::string bare = withoutQuotes(attributes[position].second);
      // The digits the reading takes, as a number of any size.
      std::size_t at = 0;
      while (at < bare.size() && isSpace(bare[at])) ++at;
      // The sign is noted before the next line steps over it, and applied once the digits are
      // summed.
      const bool negative = at < bare.size() && bare[at] == '-';
      if (at < bare.size() && (bare[at] == '-' || bare[at] == '+')) ++at;
      // A double holds whole numbers of this size exactly, so both limits compare exactly. Longer
      // digit runs lose precision or become infinite but stay beyond the limits. A text without
      // digits gives 0 and passes.
      double magnitude = 0.0;
      for (; at < bare.size() && bare[at] >= '0' && bare[at] <= '9'; ++at) magnitude = magnitude * 10.0 + (bare[at] - '0');
      const double value = negative ? -magnitude : magnitude;
      // The limits are not symmetric: -2147483648 passes, 2147483648 is refused.
      if (value >= -2147483648.0 && value <= 2147483647.0) continue;
      throw InputError("configuration element " + std::string(element.name) + ", attribute " +
                       std::to_string(position + 1) + " (" + attributes[position].first + ", the " +
                       std::string(element.attributes[position].meaning) + ") holds " + attributes[position].second +
                       ", a whole number beyond -2147483648 to 2147483647, the whole numbers the run can hold.");
    }
  }
}

void reportConfigurationWarnings(const ConfigFile& config, Reporter& reporter) {
  for (const std::string& warning : configurationWarnings(config)) reporter.line(warning);
}

}  // namespace calvora
