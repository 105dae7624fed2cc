// Advisory locks that keep two runs out of one folder. A run locks its working folder's
// log.txt before emptying it and its output folder itself (the open folder, so nothing
// is left behind) before the run starts; a second run on either is refused and changes
// nothing there. The locks are flock() locks: they belong
// to the open file, so the log's open-append-close per message keeps its lock, and the
// system drops them when the process ends, however it ends.
#pragma once

#include <string>

#include "base/reporter.h"

namespace calvora {

// Owns one locked open file; the lock ends with the object.
class FolderLock {
 public:
  FolderLock() = default;
  explicit FolderLock(int fd) : fd_(fd) {}
  FolderLock(FolderLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  FolderLock& operator=(FolderLock&& other) noexcept;
  ~FolderLock();

 private:
  int fd_ = -1;
};

struct WorkingFolderLock {
  FolderLock lock;
  std::string refusal;  // not empty: another run holds log.txt; nothing was changed
  std::string warning;  // not empty: log.txt cannot be written, or locked (run goes on)
  bool logUnwritable = false;  // log.txt cannot be opened for writing (the warning says so)
};

// Locks "log.txt" in the working folder without changing it.
WorkingFolderLock lockWorkingFolder();

// Locks the output folder (quotes removed as for the result files) on the folder itself.
// Throws InputError naming the folder and, where the system tells it, the process when
// another run holds it. A folder that cannot be opened is left to the result files' own
// reports; a file system without locks
// gives a warning on the console and in the log (one line on both, through reporter).
FolderLock lockOutputFolder(const std::string& outputFolder, Reporter& reporter);

}  // namespace calvora
