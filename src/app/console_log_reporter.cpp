#include "app/console_log_reporter.h"

#include <iostream>

#include "base/run_log.h"

namespace calvora {

void ConsoleLogReporter::line(std::string_view text) {
  std::cout << text << '\n';
  appendLogLine(text);
}

}  // namespace calvora
