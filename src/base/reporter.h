// Where a run's messages go: the console and the run log. The program passes a reporter
// that writes to both (app/console_log_reporter.h); tests pass one that records what each
// destination received (tests/support/recording_reporter.h). The legacy messages reach
// the two destinations in different forms (a line on both, console text with its own
// line ends, a log line only), so each form is its own call. The console may hold text
// back; flush() hands it on, for work a signal may end (a handler cannot flush).
#pragma once

#include <string_view>

namespace calvora {

class Reporter {
 public:
  virtual ~Reporter() = default;
  // One line on both: the text, then a line end, on the console and in the run log.
  virtual void line(std::string_view text) = 0;
  // The text exactly as given (no line end added) on the console only.
  virtual void console(std::string_view text) = 0;
  // The text, then a line end, in the run log only.
  virtual void logLine(std::string_view text) = 0;
  // The text exactly as given (no line end added) in the run log only.
  virtual void logText(std::string_view text) = 0;
  // What the console received so far reaches it now (the run log is never held back).
  virtual void flush() = 0;
};

}  // namespace calvora
