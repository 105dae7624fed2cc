// The program's reporter: console text goes to standard output, log text is appended to
// the run log (log.txt, opened and closed for every message); flush() flushes standard
// output.
#pragma once

#include <string_view>

#include "base/reporter.h"

namespace calvora {

class ConsoleLogReporter : public Reporter {
 public:
  void line(std::string_view text) override;
  void console(std::string_view text) override;
  void logLine(std::string_view text) override;
  void logText(std::string_view text) override;
  void flush() override;
};

}  // namespace calvora
