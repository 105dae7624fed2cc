// Writes all size bytes of text to a file descriptor, retrying short and interrupted
// writes; false on the first failed write. Only write(2) and errno: safe in a signal
// handler.
#pragma once

#include <unistd.h>

#include <cerrno>
#include <cstddef>

namespace calvora {

inline bool writeAll(int fd, const char* text, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, text, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    text += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

}  // namespace calvora
