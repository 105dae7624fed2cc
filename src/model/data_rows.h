// The data rows of a longitudinal record: rows 1 .. rowCount - 2, without the header
// row 0 and the end-of-file copy. Element m of the result is data row m + 1.
#pragma once

#include <cstdint>
#include <vector>

#include "base/series.h"

namespace calvora {

inline int32_t dataRowCount(int32_t rowCount) { return rowCount - 2; }

template <typename Value>
std::vector<Value> dataRows(const std::vector<Value>& column, int32_t rowCount) {
  if (rowCount < 3) return {};
  return std::vector<Value>(column.begin() + 1, column.begin() + (rowCount - 1));
}

}  // namespace calvora
