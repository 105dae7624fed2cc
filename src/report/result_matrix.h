// One result file read back for the report: "2D_<name>.csv" as written by the run
// (one line per row, every value followed by a comma), held row by row in one array.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace calvora {

struct ResultMatrix {
  int32_t rows = 0;
  int32_t columns = 0;
  std::vector<double> values;  // row-major: values[row * columns + column]

  double at(int32_t row, int32_t column) const {
    return values[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) +
                  static_cast<std::size_t>(column)];
  }
};

// Parses the text of a result file. Rows of unequal length, text that is not a number,
// an empty field and a file without values throw InputError naming fileLabel, the
// 1-based row and value and the offending text. A last value without its comma and
// carriage returns before line ends are accepted.
ResultMatrix parseResultMatrix(std::string_view text, const std::string& fileLabel);

// Reads and parses the file at path; a file that cannot be read throws InputError.
ResultMatrix readResultMatrix(const std::string& path);

}  // namespace calvora
