/*
 * Puts a whole text where a path leads and returns an error text, empty on success.
 * writeOutputTarget sorts the path by what stat finds, standard output first, and then either
 * writes through a descriptor or replaces the file by rename. Both ways end in writeThrough, which
 * closes every descriptor but standard output.
 */
#include "base/output_target.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "base/write_all.h"

namespace calvora {

namespace {

std::string systemError(int error) { return std::strerror(error); }

// Writes text to an open descriptor and closes it unless it is standard output.
std::string writeThrough(int fd, std::string_view text, bool closeAfter) {
  const bool written = writeAll(fd, text.data(), text.size());
  // Saved before close, which may set errno itself and hide why the write failed.
  const int writeError = errno;
  const bool closed = !closeAfter || ::close(fd) == 0;
  if (!written) return systemError(writeError);
  if (!closed) return systemError(errno);
  return {};
}

// Writes "<target>.part" beside target and renames it onto target.
std::string replaceAtomically(const std::string& target, const struct stat* existing, std::string_view text) {
  const std::string temporary = target + ".part";
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0 && errno == EEXIST) {  // left by an interrupted run: unlink removes a link, not its target
    ::unlink(temporary.c_str());
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  }
  if (fd < 0) return systemError(errno);
  // The umask cuts the mode given to open, so the replaced file's bits are applied separately;
  // null means a new name.
  if (existing != nullptr) ::fchmod(fd, existing->st_mode & 07777);
  std::string reason = writeThrough(fd, text, true);
  // Renamed only after a full write and close, so an earlier failure leaves target as it was.
  if (reason.empty() && std::rename(temporary.c_str(), target.c_str()) != 0) reason = systemError(errno);
  if (!reason.empty()) ::unlink(temporary.c_str());
  return reason;
}

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

}  // namespace

bool isStandardOutput(const std::string& path) {
  if (path == "-") return true;
  struct stat target {}, output {};
  return ::stat(path.c_str(), &target) == 0 && ::fstat(STDOUT_FILENO, &output) == 0 && sameFile(target, output);
}

std::string writeOutputTarget(const std::string& path, std::string_view text) {
  if (isStandardOutput(path)) {
    // Text still buffered in cout must go out first, or the direct write to the descriptor would
    // overtake it.
    std::cout.flush();
    return writeThrough(STDOUT_FILENO, text, false);
  }
  struct stat target {};
  if (::stat(path.c_str(), &target) != 0) {
    if (errno != ENOENT) return systemError(errno);
    // stat follows links and lstat does not: ENOENT above with success here means a dangling link,
    // which a rename would replace.
    struct stat link {};
    if (::lstat(path.c_str(), &link) == 0) {
      // A link to a name that does not exist yet: the file is created where it leads.
      const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0666);
      if (fd < 0) return systemError(errno);
      return writeThrough(fd, text, true);
    }
    return replaceAtomically(path, nullptr, text);
  }
  if (S_ISDIR(target.st_mode)) return systemError(EISDIR);
  if (!S_ISREG(target.st_mode)) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return systemError(errno);
    return writeThrough(fd, text, true);
  }
  char resolved[PATH_MAX];
  // Renaming onto path itself would replace a symbolic link; the resolved name also puts the
  // ".part" file in the real file's folder.
  if (::realpath(path.c_str(), resolved) == nullptr) return systemError(errno);
  return replaceAtomically(resolved, &target, text);
}

}  // namespace calvora
