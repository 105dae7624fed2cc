// Shared value containers: a Series is one column of doubles, a Matrix a list of
// Series ([node][step] unless a field says otherwise).
#pragma once

#include <cstdint>
#include <vector>

namespace calvora {

using Series = std::vector<double>;
using Matrix = std::vector<Series>;
using IntSeries = std::vector<int32_t>;

}  // namespace calvora
