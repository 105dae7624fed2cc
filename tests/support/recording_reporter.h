// A reporter that keeps what the console and the run log would have received, as text,
// and each line given to line() on its own, so tests read a stage's messages without
// touching standard output or the working folder's log.txt, and how often the console
// was flushed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/reporter.h"
#include "base/silent_reporter.h"

namespace calvora::testing {

class RecordingReporter : public Reporter {
 public:
  void line(std::string_view text) override {
    lines.emplace_back(text);
    consoleText.append(text).push_back('\n');
    logContents.append(text).push_back('\n');
  }
  void console(std::string_view text) override { consoleText.append(text); }
  void logLine(std::string_view text) override { logContents.append(text).push_back('\n'); }
  void logText(std::string_view text) override { logContents.append(text); }
  void flush() override { ++flushes; }

  std::vector<std::string> lines;  // the texts given to line(), in order
  std::string consoleText;         // everything the console received
  std::string logContents;         // everything appended to the run log
  int flushes = 0;                 // calls of flush()
};

using calvora::SilentReporter;  // drops every message

}  // namespace calvora::testing
