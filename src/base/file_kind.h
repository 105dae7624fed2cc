// Whether a path holds a file a run can read or write whole: a FIFO, a device or a
// socket where an input file, the configuration or the log belongs would block the run
// or swallow what it writes, so the callers refuse it, naming its kind.
#pragma once

#include <string>

namespace calvora {

// "a FIFO", "a character device", "a block device" or "a socket" for such a file mode
// (st_mode); empty for a regular file, a folder or anything else.
std::string specialFileKindOfMode(unsigned mode);

// The same for the file at path (links followed); empty also when there is none.
std::string specialFileKind(const std::string& path);

}  // namespace calvora
