/*
 * Turns the text of a sources file into time series per source, ties each source to a cell and
 * interpolates the series at a requested time. readPointSources loads the text and
 * parsePointSources validates it, so the later steps can rely on at least one source, at least one
 * line, non-negative distances and strictly increasing hours. placeSources then takes over the
 * parsed series and adds the cell indices. cellDischarge combines both, summing the interpolated
 * discharges by cell.
 */
#include "physical/point_sources.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

#include "base/input_error.h"
#include "base/number_format.h"
#include "base/text_fields.h"

namespace calvora {

// Needs at least one line, since size() - 1 would wrap around on none; parsing guarantees it.
void PointSources::at(double time, Series& q, Series& t) const {
  // Line b is the first after the time; a the one before it (both the last past the end).
  const std::size_t last = hour.size() - 1;
  // With lines at 0, 1 and 1.25, time 1.1 gives b = 2, a = 1 and f = 0.1 / 0.25 = 0.4. At time 3
  // the search runs off the end, b is held at 2, and f = 8 is clamped to 1, which yields the last
  // line's values.
  const auto b = std::min(static_cast<std::size_t>(std::upper_bound(hour.begin(), hour.end(), time) - hour.begin()),
                          last);
  const std::size_t a = b == 0 ? 0 : b - 1;
  // A single line makes a and b equal, and the division would be 0 / 0; f = 0 takes that line as
  // it is.
  const double f = a == b ? 0.0 : std::clamp((time - hour[a]) / (hour[b] - hour[a]), 0.0, 1.0);
  q.resize(count());
  t.resize(count());
  for (std::size_t k = 0; k < count(); ++k) {
    q[k] = discharge[a][k] + (discharge[b][k] - discharge[a][k]) * f;
    t[k] = temperature[a][k] + (temperature[b][k] - temperature[a][k]) * f;
  }
}

Series SourcesOnReach::cellDischarge(std::size_t cells, double time, Series& q, Series& t) const {
  Series atCell(cells, 0.0);
  series.at(time, q, t);
  // Adds rather than assigns, because several sources may share a cell; an inflow of 0.5 and an
  // abstraction of -0.2 there net to 0.3.
  for (std::size_t k = 0; k < cell.size(); ++k) atCell[cell[k]] += q[k];
  return atCell;
}

SourcesOnReach placeSources(PointSources sources, int32_t cellCount, double cellLength, const std::string& path) {
  SourcesOnReach placed;
  for (std::size_t k = 0; k < sources.count(); ++k) {
    const double cell = sources.distance[k] / cellLength;
    // With 30 cells of 100 m, a source at 2950 m gives 29.5 and is accepted, while one at exactly
    // 3000 m gives 30 and is refused, as index 30 does not exist.
    if (!(cell < cellCount)) {
      throw InputError(path + ": source " + std::to_string(k + 1) + " lies at " + std::to_string(sources.distance[k]) +
                       " m, beyond the reach's " + std::to_string(cellCount * cellLength) + " m of cells.");
    }
    // The cast drops the fraction, which rounds down because distances are never negative: 1250 m
    // in cells of 500 m gives 2.5, cell 2.
    placed.cell.push_back(static_cast<std::size_t>(cell));
  }
  placed.series = std::move(sources);
  return placed;
}

PointSources readPointSources(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw InputError("The sources file " + path + " could not be opened.");
  std::ostringstream text;
  text << in.rdbuf();
  return parsePointSources(text.str(), path);
}

PointSources parsePointSources(const std::string& text, const std::string& path) {
  std::istringstream file(text);
  PointSources sources;
  std::string line;
  int lineNumber = 0;
  bool haveDistances = false;
  while (std::getline(file, line)) {
    ++lineNumber;
    if (line.find_first_not_of(" \t\r") == std::string::npos || line[line.find_first_not_of(" \t")] == '#') continue;
    std::vector<std::string> fields;
    // Copied into strings because strtod needs a terminating null, which a string_view does not
    // promise.
    for (const std::string_view field : commaFields(line)) fields.emplace_back(field);
    const auto where = [&](std::size_t column) {
      return path + " line " + std::to_string(lineNumber) + ", column " + std::to_string(column + 1);
    };
    const auto number = [&](std::size_t column) {
      const std::string& text = fields[column];
      char* end = nullptr;
      // strtod sets errno on a range error but does not clear it on success, so an older error
      // would otherwise refuse a good number.
      errno = 0;
      const double value = std::strtod(text.c_str(), &end);
      // The whole field must be consumed, so "12x" is refused; isfinite turns away "inf" and
      // "nan", which strtod accepts.
      if (text.empty() || *end != '\0' || errno == ERANGE || !std::isfinite(value)) {
        throw InputError(where(column) + ": \"" + text + "\" is not a number.");
      }
      return value;
    };
    if (!haveDistances) {
      if (fields.empty() || fields[0] != "distance" || fields.size() < 2) {
        throw InputError(path + " line " + std::to_string(lineNumber) +
                         ": the first line must be \"distance\" followed by each source's distance in metres.");
      }
      for (std::size_t c = 1; c < fields.size(); ++c) {
        const double d = number(c);
        if (!(d >= 0.0)) throw InputError(where(c) + ": the distance " + fields[c] + " m lies upstream of the reach.");
        sources.distance.push_back(d);
      }
      haveDistances = true;
      continue;
    }
    const std::size_t expected = 1 + 2 * sources.count();
    if (fields.size() != expected) {
      throw InputError(path + " line " + std::to_string(lineNumber) + " has " + std::to_string(fields.size()) +
                       " fields; an hour line holds the hour and a discharge and a temperature for each of the " +
                       std::to_string(sources.count()) + " sources, " + std::to_string(expected) + " fields.");
    }
    const double hour = number(0);
    // The first hour line must be exactly 0; each later one must exceed its predecessor, so
    // repeated hours are refused and the interpolation never divides by zero.
    if (sources.hour.empty() ? hour != 0.0 : !(hour > sources.hour.back())) {
      throw InputError(where(0) + ": hour " + fields[0] +
                       (sources.hour.empty() ? std::string(" on the first line")
                                             : " after hour " + numberText(sources.hour.back())) +
                       "; the times start at hour 0 and increase from line to line.");
    }
    sources.hour.push_back(hour);
    Series q(sources.count()), t(sources.count());
    for (std::size_t k = 0; k < sources.count(); ++k) {
      // Fields go in pairs after the hour: source k = 2 has its discharge in field 5 and its
      // temperature in field 6.
      q[k] = number(1 + 2 * k);
      t[k] = number(2 + 2 * k);
      if (!(t[k] >= -5.0 && t[k] <= 100.0)) {
        throw InputError(where(2 + 2 * k) + ": the temperature " + fields[2 + 2 * k] +
                         " degrees C lies outside -5 to 100.");
      }
    }
    sources.discharge.push_back(std::move(q));
    sources.temperature.push_back(std::move(t));
  }
  if (!haveDistances || sources.discharge.empty()) {
    throw InputError("The sources file " + path + " holds no distance line and hour line.");
  }
  return sources;
}

}  // namespace calvora
