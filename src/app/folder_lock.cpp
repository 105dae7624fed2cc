/*
 * Takes exclusive flock() locks on log.txt and on the output folder, and words the message when a
 * lock is not granted. Both lock functions open a descriptor, try the lock without waiting, and on
 * success hand the descriptor to a FolderLock, whose destructor closes it and so ends the lock. A
 * lock held elsewhere leads to a refusal, returned as text for the working folder and thrown for
 * the output folder; other locking errors only warn.
 */
#include "app/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/file_kind.h"
#include "base/input_error.h"
#include "base/result_file.h"

namespace calvora {

namespace {

// The process holding a flock() lock on the open file fd, from /proc/locks (whose
// lines read "1: FLOCK  ADVISORY  WRITE <pid> <major>:<minor>:<inode> 0 EOF", the
// device numbers in hexadecimal); 0 when the system does not tell.
long lockHolder(int fd) {
  struct stat file {};
  if (::fstat(fd, &file) != 0) return 0;
  // Built in the form /proc/locks uses, so the two compare as plain text: major 8, minor 1, inode
  // 1234 gives "08:01:1234".
  char device[64];
  std::snprintf(device, sizeof device, "%02x:%02x:%llu", major(file.st_dev), minor(file.st_dev),
                static_cast<unsigned long long>(file.st_ino));
  std::ifstream locks("/proc/locks");
  std::string line;
  while (std::getline(locks, line)) {
    std::istringstream fields(line);
    std::string number, kind, mode, access, pid, where;
    if (!(fields >> number >> kind)) continue;
    if (kind == "->") fields >> kind;  // a waiting request, listed under the lock it waits for
    if (kind != "FLOCK" || !(fields >> mode >> access >> pid >> where)) continue;
    if (where == device) return std::atol(pid.c_str());
  }
  return 0;
}

std::string holderText(long pid) {
  return pid > 0 ? "another run (process " + std::to_string(pid) + ")" : "another run";
}

std::string absoluteText(const std::string& folder) {
  std::error_code ignored;
  std::filesystem::path absolute =
      std::filesystem::absolute(folder.empty() ? "." : folder, ignored).lexically_normal();
  // Normalizing "/data/run/." leaves "/data/run/", whose filename is empty, so the parent drops
  // the trailing slash. The root has no relative path and stays "/".
  if (absolute.has_relative_path() && absolute.filename().empty()) absolute = absolute.parent_path();
  return absolute.string();
}

}  // namespace

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
  if (this != &other) {
    // The lock held so far ends here, before the other's descriptor is taken over; without the
    // self-assignment test this would close the very descriptor being kept.
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

FolderLock::~FolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

WorkingFolderLock lockWorkingFolder() {
  WorkingFolderLock result;
  const std::string folder = absoluteText(".");
  // Non-blocking, so that a FIFO at log.txt is refused instead of waiting for a reader.
  const int fd = ::open("log.txt", O_WRONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0666);
  struct stat opened {};
  // Opening a FIFO that has no reader fails with ENXIO under O_NONBLOCK; one that has a reader
  // opens, and its mode then gives it away.
  const std::string special = fd < 0 ? (errno == ENXIO ? std::string("a FIFO") : std::string())
                              : ::fstat(fd, &opened) == 0 ? specialFileKindOfMode(opened.st_mode)
                                                          : std::string();
  if (!special.empty()) {
    if (fd >= 0) ::close(fd);
    result.refusal = "log.txt in " + folder + " is " + special +
                     ", not a file: the run keeps its log there. Remove it, or start the run in another folder.";
    return result;
  }
  if (fd < 0) {
    result.logUnwritable = true;
    result.warning = "Warning: log.txt cannot be written in " + folder + " (" + std::strerror(errno) +
                     "): this run keeps no log, and a log.txt there is not this run's.";
    return result;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
    // The descriptor now belongs to the lock and must stay open; only the failure paths close it
    // here.
    result.lock = FolderLock(fd);
    return result;
  }
  // Saved at once, because the calls that build the messages can overwrite errno.
  const int error = errno;
  if (error == EWOULDBLOCK) {
    result.refusal = "the working folder " + folder + " is in use by " + holderText(lockHolder(fd)) +
                     ": its log.txt is locked. Start each run in a folder of its own.";
  } else {
    result.warning = "Warning: log.txt in " + folder + " cannot be locked (" + std::strerror(error) +
                     "): another run in this folder would not be noticed.";
  }
  ::close(fd);
  return result;
}

FolderLock lockOutputFolder(const std::string& outputFolder, Reporter& reporter) {
  const std::string folder = resultFolderPath(outputFolder);
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return FolderLock();  // a missing folder, or one that cannot be opened: the result files report it
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return FolderLock(fd);
  const int error = errno;
  // Looked up while fd is still open, since the lookup identifies the folder through fstat() on
  // it.
  const long holder = error == EWOULDBLOCK ? lockHolder(fd) : 0;
  ::close(fd);
  if (error == EWOULDBLOCK) {
    throw InputError("the output folder " + absoluteText(folder) + " is in use by " + holderText(holder) +
                     ", which holds its lock. Give every run an output folder of its own.");
  }
  reporter.line("Warning: the output folder " + absoluteText(folder) + " cannot be locked (" + std::strerror(error) +
                "): another run writing there would not be noticed.");
  return FolderLock();
}

}  // namespace calvora
