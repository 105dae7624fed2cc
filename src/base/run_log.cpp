/*
 * Opens log.txt by its relative path for each message and closes it again, so no handle is shared
 * between calls. startRunLog has to come first, because its mode "w" discards whatever was
 * appended before.
 */
#include "base/run_log.h"

#include <cstdio>
#include <string>

namespace calvora {

namespace {

constexpr const char* kLogPath = "log.txt";

void writeToLog(const char* mode, std::string_view text, bool lineEnd) {
  std::FILE* file = std::fopen(kLogPath, mode);
  if (file == nullptr) return;
  if (!text.empty()) std::fwrite(text.data(), 1, text.size(), file);
  if (lineEnd) std::fputc('\n', file);
  std::fclose(file);
}

}  // namespace

void startRunLog() { writeToLog("w", std::string(79, '='), true); }

void appendLogLine(std::string_view message) { writeToLog("a", message, true); }

void appendLogText(std::string_view text) { writeToLog("a", text, false); }

}  // namespace calvora
