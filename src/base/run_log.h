// The run log "log.txt" in the working folder. Every message opens, writes and
// closes the file, so the log is complete even after an abnormal stop. A log that
// cannot be opened loses the message silently.
#pragma once

#include <string_view>

namespace calvora {

// Creates or empties "log.txt" and writes the separator line (79 '=' and a line end).
void startRunLog();

// Appends the message and one line end. A message ending in "\n" leaves an empty line.
void appendLogLine(std::string_view message);

// Appends the text as it is, with no line end added.
void appendLogText(std::string_view text);

}  // namespace calvora
