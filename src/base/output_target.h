// Files a program writes where the user names them, outside a run's result folder (the
// report page, the fit table). The target decides how it is written:
// - "-", or a path that leads to the file standard output is open on (/dev/stdout,
//   /proc/self/fd/1): the text goes to standard output;
// - an existing target that is not a regular file (a device such as /dev/null, a FIFO,
//   a terminal, a pipe behind /proc/self/fd/N) is written through as it is, never
//   replaced; a directory is refused;
// - a regular file, also one reached through symbolic links, is replaced atomically: the
//   text goes to "<file>.part" beside the file the links lead to, which is renamed onto it
//   once complete and keeps its permissions; a new name is created the same way.
#pragma once

#include <string>
#include <string_view>

namespace calvora {

// Whether path names standard output ("-", or the file standard output is open on).
bool isStandardOutput(const std::string& path);

// Writes text to path as above; empty on success, else the reason (the system's error
// text, "Is a directory"). A failed replacement leaves the earlier file and no ".part".
std::string writeOutputTarget(const std::string& path, std::string_view text);

}  // namespace calvora
