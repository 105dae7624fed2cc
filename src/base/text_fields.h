// The pieces of a line of a small comma-separated text that a person writes (a parameter
// file, a parameter list): text without the spaces and tabs around it (and a line's
// carriage return), and the comma-separated fields of a line, each so trimmed.
#pragma once

#include <string_view>
#include <vector>

namespace calvora {

inline std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

// Every field between commas ("a,,b" has three; "" has one, empty).
inline std::vector<std::string_view> commaFields(std::string_view line) {
  std::vector<std::string_view> fields;
  while (true) {
    const std::size_t comma = line.find(',');
    fields.push_back(trimmed(line.substr(0, comma)));
    if (comma == std::string_view::npos) return fields;
    line.remove_prefix(comma + 1);
  }
}

}  // namespace calvora
