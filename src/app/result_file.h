// Result files: one matrix per comma-separated file "<outputFolder>/2D_<name>.csv",
// no header, every value followed by a comma, one line per matrix row.
#pragma once

#include <cstdint>
#include <string>

#include "model/series.h"

namespace calvora {

// Joins a folder and a file name with the platform's separator.
std::string joinPath(const std::string& folder, const std::string& fileName);

// Resizes matrix to rows x columns (cutting, or padding with 0.0) and writes it.
// An unopenable file is reported in the log and on the console and the matrix is
// left as it was; a file whose writing fails (full disk) is reported the same way
// instead of as finished; both return false. Negative counts throw InputError.
bool writeResultFile(int32_t rows, int32_t columns, Matrix& matrix, const std::string& resultName,
                     const std::string& outputFolder);

}  // namespace calvora
