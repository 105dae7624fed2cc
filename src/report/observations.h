// Measured water temperatures (logger data) to hold against a run: a comma-separated
// file with the header distance,date,hour,temperature, then one observation a line
// (metres along the reach, YYYYMMDD, whole hour 0-23, °C). Blank lines and lines
// starting with # are skipped; every other line must be a valid observation.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace calvora {

struct Observation {
  double distance = 0.0;  // m along the reach
  int32_t date = 0;       // YYYYMMDD
  int32_t hour = 0;       // 0-23
  double temperature = 0.0;  // °C
  int32_t line = 0;       // 1-based line of the file
};

// Parses the text of an observation file. A missing or wrong header, a line with a
// number of fields other than four (a trailing comma is allowed), a value that is not
// a finite number, a date that is not a calendar day, an hour that is not a whole hour
// 0-23 and a file without observations throw InputError naming fileLabel, the line,
// the column and the text.
std::vector<Observation> parseObservations(std::string_view text, const std::string& fileLabel);

// Reads and parses the file at path; a file that cannot be read throws InputError.
std::vector<Observation> readObservations(const std::string& path);

}  // namespace calvora
