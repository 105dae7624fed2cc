// The physical scheme's own settings: the optional element <Physical_inputs .../> of the
// configuration, its attributes read by name (any order, each optional). Without the
// element a run keeps the settings every earlier configuration had: 1 m cells, every
// cell and every hour in the 2D_*.csv files, nothing else written.
//
//   cellLength       m, 0.1 to 10000 (default 1): cell i is centred i cell lengths downstream
//                    of the upstream end; the cells reach to the last node's distance
//                    (Shading_inputs nodes - 1, in metres)
//   outputEvery      hours, a whole number from 1 (default 1): the result columns are
//                    the hours 0, k, 2k, ...
//   outputSpacing    m, above 0: results at the cells nearest 0, k, 2k, ... m
//   outputDistances  m, separated by spaces: results at the cells nearest these distances
//   csv              yes or no (default yes): the 2D_*.csv files
//   netcdf           a file name (default none): the results as one NetCDF-4 file in the
//                    output folder, written as the run goes
//   dailySummary     yes or no (default no): Daily_Summary.csv, per output cell and day
//   sources          a file name in the input folder (default none): tributaries and
//                    point sources (physical/point_sources.h)
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "inputs/model_inputs.h"  // ConfigFile

namespace calvora {

inline constexpr const char* kPhysicalOptionsElement = "Physical_inputs";

struct PhysicalOptions {
  double cellLength = 1.0;  // m
  int32_t outputEvery = 1;  // hours
  std::optional<double> outputSpacing;  // m
  std::vector<double> outputDistances;  // m, empty: every cell (or the spacing)
  bool csv = true;
  std::string netcdfFile;  // empty: none
  bool dailySummary = false;
  std::string sourcesFile;  // empty: none
};

// Throws InputError naming the element, the attribute and the value for an unknown
// attribute, a value that does not read as its kind, or one outside its range.
PhysicalOptions readPhysicalOptions(const ConfigFile& config);

// The cells of a reach of nodeCount one-metre nodes cut into cells of cellLength m:
// centres 0, L, 2L, ... up to the last node's distance nodeCount - 1.
int32_t physicalCellCount(int32_t nodeCount, double cellLength);

}  // namespace calvora
