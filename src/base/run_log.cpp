/*
 * Three thin entry points share one routine that opens log.txt by its relative path, writes,
 * closes and returns the first error number met; nothing stays open between calls.
 */
#include "base/run_log.h"

#include <cerrno>
#include <cstdio>
#include <string>

namespace calvora {

namespace {

constexpr const char* kLogPath = "log.txt";

int writeToLog(const char* mode, std::string_view text, bool lineEnd) {
  std::FILE* file = std::fopen(kLogPath, mode);
  if (file == nullptr) return errno;
  int error = 0;
  if (!text.empty() && std::fwrite(text.data(), 1, text.size(), file) != text.size()) error = errno;
  // Skipped after a failed text write, so the number returned is the first failure's.
  if (lineEnd && error == 0 && std::fputc('\n', file) == EOF) error = errno;
  if (std::fclose(file) != 0 && error == 0) error = errno;  // a full disk often shows only here
  return error;
}

}  // namespace

int startRunLog() { return writeToLog("w", std::string(79, '='), true); }

int appendLogLine(std::string_view message) { return writeToLog("a", message, true); }

int appendLogText(std::string_view text) { return writeToLog("a", text, false); }

}  // namespace calvora
