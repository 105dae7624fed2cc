/*
 * Tells FIFOs, devices and sockets from other files by their mode bits; a path whose stat fails
 * gives the same empty text as a regular file.
 */
#include "base/file_kind.h"

#include <sys/stat.h>

namespace calvora {

std::string specialFileKindOfMode(unsigned mode) {
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  return {};
}

std::string specialFileKind(const std::string& path) {
  struct stat file {};
  if (::stat(path.c_str(), &file) != 0) return {};
  return specialFileKindOfMode(file.st_mode);
}

}  // namespace calvora
