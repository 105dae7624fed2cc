// The run log "log.txt" in the working folder. Every message opens, writes and
// closes the file, so the log is complete even after an abnormal stop. Each call
// returns 0, or the system's error number when the message could not be written whole
// (a log that cannot be opened, a full working folder); the caller says so.
#pragma once

#include <string_view>

namespace calvora {

// Creates or empties "log.txt" and writes the separator line (79 '=' and a line end).
int startRunLog();

// Appends the message and one line end. A message ending in "\n" leaves an empty line.
int appendLogLine(std::string_view message);

// Appends the text as it is, with no line end added.
int appendLogText(std::string_view text);

}  // namespace calvora
