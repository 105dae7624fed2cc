// The program's reporter: console text goes to standard output, log text is appended to
// the run log (log.txt, opened and closed for every message); flush() flushes standard
// output. The first log message that cannot be written (a full working folder) is said
// on the console, once; logFailed() then tells the entry point to end the run with 2.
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

  // Starts the run log (base/run_log.h), saying on the console when it cannot be written.
  void startLog();
  // The log was found unwritable before this reporter wrote to it (and that was said).
  void logKnownUnwritable() { logError_ = -1; }
  bool logFailed() const { return logError_ != 0; }

 private:
  void noteLog(int error);
  int logError_ = 0;  // the first failure's error number; -1 when said elsewhere
};

}  // namespace calvora
