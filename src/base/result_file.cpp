#include "base/result_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "base/input_error.h"
#include "base/result_catalogue.h"
#include "base/number_format.h"
#include "base/termination.h"
#include "base/write_all.h"

namespace calvora {

namespace {

constexpr std::size_t kBufferSize = 1 << 20;

ResultFileWrite reportUnwritable(const std::string& path, int error, Reporter& reporter) {
  const std::string reason = std::strerror(error);
  reporter.logLine("Cannot write the output file: " + path + " (" + reason + ")");
  reporter.console("Cannot write the output file: " + path + " (" + reason + ")\n");
  return {path, reason};
}

// Writes the rows into fd through one buffer; false on the first failed write.
bool writeRows(int fd, Matrix& matrix, int32_t columns) {
  std::vector<char> buffer(kBufferSize);
  std::size_t used = 0;
  for (Series& row : matrix) {
    row.resize(static_cast<std::size_t>(columns), 0.0);
    for (double value : row) {
      if (used + 40 > buffer.size()) {
        if (!writeAll(fd, buffer.data(), used)) return false;
        used = 0;
      }
      used += static_cast<std::size_t>(formatNumber(value, buffer.data() + used));
      buffer[used++] = ',';
    }
    if (used + 1 > buffer.size()) {
      if (!writeAll(fd, buffer.data(), used)) return false;
      used = 0;
    }
    buffer[used++] = '\n';
  }
  return writeAll(fd, buffer.data(), used);
}

// The temporary file of one result: removed on every way out (a failed write, an
// exception such as running out of memory) unless it was renamed into place.
struct TemporaryFile {
  explicit TemporaryFile(const std::string& temporaryPath)
      : path(temporaryPath),
        fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666)),
        created(fd >= 0) {}
  ~TemporaryFile() {
    close();
    if (created && !renamed) ::unlink(path.c_str());
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  bool close() {
    if (fd < 0) return true;
    const bool closed = ::close(fd) == 0;
    fd = -1;
    return closed;
  }

  std::string path;
  int fd;
  const bool created;
  bool renamed = false;
};

}  // namespace

std::string joinPath(const std::string& folder, const std::string& fileName) {
  return folder + "/" + fileName;
}

std::string resultFolderPath(const std::string& outputFolder) {
  std::string folder;
  for (char c : outputFolder)
    if (c != '"') folder += c;
  return folder;
}

ResultFileWrite writeResultFile(int32_t rows, int32_t columns, Matrix& matrix, const std::string& resultName,
                     const std::string& outputFolder, Reporter& reporter) {
  if (rows < 0 || columns < 0) {
    throw InputError("the result file 2D_" + resultName + ".csv cannot be written with " +
                     std::to_string(rows) + " rows and " + std::to_string(columns) +
                     " columns; both counts must be zero or more.");
  }
  const std::string path = joinPath(resultFolderPath(outputFolder), resultFileName(resultName));
  const std::string temporaryPath = path + ".tmp";

  // What the run printed so far reaches the console before a signal could end the run
  // while this file is written (the handler cannot flush the stream).
  reporter.flush();
  const RemovedOnTermination removedOnTermination(temporaryPath);
  ::unlink(temporaryPath.c_str());  // left by a run that was killed outright
  TemporaryFile file(temporaryPath);
  if (file.fd < 0) return reportUnwritable(path, errno, reporter);

  matrix.resize(static_cast<std::size_t>(rows));
  // A write that failed after the open (a full disk, a file-size limit, a folder at the
  // result's name) is reported like an open failure, never as a finished file, and
  // leaves no file behind.
  if (!writeRows(file.fd, matrix, columns) || !file.close() || std::rename(temporaryPath.c_str(), path.c_str()) != 0)
    return reportUnwritable(path, errno, reporter);
  file.renamed = true;
  reporter.logLine("Finished Writing Output file: " + path);
  return {path, ""};
}

}  // namespace calvora
