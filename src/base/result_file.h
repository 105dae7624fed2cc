// Result files: one matrix per comma-separated file "<outputFolder>/2D_<name>.csv",
// no header, every value followed by a comma, one line per matrix row. A file is
// written as "2D_<name>.csv.tmp" and renamed into place once complete, so the final
// name holds either a complete file of this run or what was there before; the
// temporary file is removed on every ending, including SIGTERM and SIGINT.
#pragma once

#include <cstdint>
#include <string>

#include "base/reporter.h"
#include "base/series.h"

namespace calvora {

// Joins a folder and a file name with the platform's separator.
std::string joinPath(const std::string& folder, const std::string& fileName);

// The configured output folder with every double quote removed.
std::string resultFolderPath(const std::string& outputFolder);

// Resizes matrix to rows x columns (cutting, or padding with 0.0) and writes it; the
// reporter's console is flushed first and the finished file is a log line.
// An unopenable file is reported in the log and on the console and the matrix is
// left as it was; a file whose writing fails (full disk) is reported the same way
// instead of as finished, and an earlier file of that name is left as it was; both
// return false. Negative counts throw InputError.
bool writeResultFile(int32_t rows, int32_t columns, Matrix& matrix, const std::string& resultName,
                     const std::string& outputFolder, Reporter& reporter);

}  // namespace calvora
