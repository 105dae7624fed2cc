// A line of the run's report: where the console and the run log both receive it. The
// program passes a reporter that writes to both (app/console_log_reporter.h); tests pass
// one that records the lines.
#pragma once

#include <string_view>

namespace calvora {

class Reporter {
 public:
  virtual ~Reporter() = default;
  // One line: the text, then a line end, on every destination of the reporter.
  virtual void line(std::string_view text) = 0;
};

}  // namespace calvora
