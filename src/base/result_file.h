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

// How the writing of one result file went: its path and, when it failed, the system's
// reason ("No space left on device"); true when written.
struct ResultFileWrite {
  std::string path;
  std::string failure;  // empty: written
  explicit operator bool() const { return failure.empty(); }
};

// Resizes matrix to rows x columns (cutting, or padding with 0.0) and writes it; the
// reporter's console is flushed first and the finished file is a log line.
// An unopenable file is reported in the log and on the console ("Cannot write the output
// file: <path> (<reason>)") and the matrix is left as it was; a file whose writing fails
// (full disk) is reported the same way instead of as finished, and an earlier file of
// that name is left as it was. Negative counts throw InputError.
ResultFileWrite writeResultFile(int32_t rows, int32_t columns, Matrix& matrix, const std::string& resultName,
                     const std::string& outputFolder, Reporter& reporter);

}  // namespace calvora
