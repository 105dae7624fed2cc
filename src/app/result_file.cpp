/*
 * Writes a matrix as comma-separated text, collecting the formatted numbers in a memory buffer
 * that goes to the stream in large pieces. The target is opened before the matrix is resized, and
 * success is logged only after the close has succeeded.
 */
#include "app/result_file.h"

#include <cstdio>
#include <iostream>
#include <memory>
#include <vector>

#include "app/number_format.h"
#include "app/run_log.h"
#include "model/input_error.h"

namespace calvora {

namespace {

// Closes the stream when an exception, such as a failed allocation, leaves the function early.
struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

constexpr std::size_t kBufferSize = 1 << 20;

void reportUnwritable(const std::string& path) {
  appendLogLine("Cannot write the output file: " + path);
  std::cout << "Cannot write the output file" << '\n';
}

}  // namespace

std::string joinPath(const std::string& folder, const std::string& fileName) {
  return folder + "/" + fileName;
}

bool writeResultFile(int32_t rows, int32_t columns, Matrix& matrix, const std::string& resultName,
                     const std::string& outputFolder) {
  if (rows < 0 || columns < 0) {
    throw InputError("the result file 2D_" + resultName + ".csv cannot be written with " +
                     std::to_string(rows) + " rows and " + std::to_string(columns) +
                     " columns; both counts must be zero or more.");
  }
  std::string folder;
  // Quote marks are dropped from the folder, wherever they stand in it.
  for (char c : outputFolder)
    if (c != '"') folder += c;
  const std::string path = joinPath(folder, "2D_" + resultName + ".csv");

  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "w"));
  if (!file) {
    reportUnwritable(path);
    return false;
  }

  matrix.resize(static_cast<std::size_t>(rows));
  std::vector<char> buffer(kBufferSize);
  std::size_t used = 0;
  auto flush = [&] {
    std::fwrite(buffer.data(), 1, used, file.get());
    used = 0;
  };
  for (Series& row : matrix) {
    row.resize(static_cast<std::size_t>(columns), 0.0);
    for (double value : row) {
      // The 40 bytes cover the 32 that formatNumber may use plus the comma.
      if (used + 40 > buffer.size()) flush();
      used += static_cast<std::size_t>(formatNumber(value, buffer.data() + used));
      buffer[used++] = ',';
    }
    // With zero columns no value triggers a flush, so this test alone keeps the line ends inside
    // the buffer.
    if (used + 1 > buffer.size()) flush();
    buffer[used++] = '\n';
  }
  flush();
  // A write that failed after the open (a full disk) is reported like an open failure,
  // never as a finished file.
  const bool failed = std::ferror(file.get()) != 0;
  // The close can fail while writing out buffered data, so its result counts too. Releasing the
  // pointer first prevents a second close.
  const bool closeFailed = std::fclose(file.release()) != 0;
  if (failed || closeFailed) {
    reportUnwritable(path);
    return false;
  }
  appendLogLine("Finished Writing Output file: " + path);
  return true;
}

}  // namespace calvora
