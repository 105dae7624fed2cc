// Tributaries and point sources of the physical scheme beyond Inflow.dat's two: an
// optional file of the run's input folder (Physical_inputs sources="..."), any number of
// sources, each at a distance along the reach with a discharge and temperature in time.
//
//   # comment lines start with '#'; blank lines are skipped
//   distance,1250,5400,9000            one distance per source, m from the upstream end
//   0,0.35,18.5,-0.2,0,0.05,24         per line: the time in hours since the start (0
//   1,0.35,18.9,-0.2,0,0.05,24         first, then increasing: hourly lines 0, 1, 2, ...,
//   1.25,2.5,9,-0.2,0,0.05,24          or any fraction of an hour, such as a hydropower
//   ...                                release's 15-minute ramps), then each source's
//                                      discharge (m3/s) and temperature (degrees C)
//
// A positive discharge brings water at its temperature (a tributary, an outfall); a
// negative one takes water at the river's temperature there (an abstraction; its
// temperature is read but not used). After the last line its values hold; between lines
// the values are linear in time. A source enters the cell whose centre lies at or
// upstream of its distance.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/series.h"

namespace calvora {

struct PointSources {
  Series distance;                // m, one per source
  Series hour;                    // the time of each line, hours since the start: 0, then increasing
  std::vector<Series> discharge;  // [line][source], m3/s
  std::vector<Series> temperature;

  std::size_t count() const { return distance.size(); }
  // The discharges and temperatures at a time, hours since the start.
  void at(double time, Series& q, Series& t) const;
};

// The sources placed on a reach of cells of a length: cell[k] the cell of source k.
// Empty (no sources) without a sources file.
struct SourcesOnReach {
  PointSources series;
  std::vector<std::size_t> cell;

  bool empty() const { return cell.empty(); }
  // The net source discharge into each cell (m3/s) at a time (hours since the start);
  // the discharges and temperatures of each source in q and t.
  Series cellDischarge(std::size_t cells, double time, Series& q, Series& t) const;
};

// Places each source in its cell; throws InputError for a distance beyond the last cell.
SourcesOnReach placeSources(PointSources sources, int32_t cellCount, double cellLength, const std::string& path);

// Reads the file; throws InputError naming the file, line, column and value for a line
// that is not a number where one is needed, a missing field, hours out of order, a
// distance below 0 or a temperature outside -5 .. 100 degrees C.
PointSources readPointSources(const std::string& path);
// The same for the file's text; path names it in the messages.
PointSources parsePointSources(const std::string& text, const std::string& path);

}  // namespace calvora
