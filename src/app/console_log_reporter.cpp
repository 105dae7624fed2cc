/*
 * Routes messages to two sinks: line() sends its text to both standard output and the run log,
 * while each other writer reaches just one.
 */
#include "app/console_log_reporter.h"

#include <iostream>

#include "base/run_log.h"

namespace calvora {

void ConsoleLogReporter::line(std::string_view text) {
  std::cout << text << '\n';
  appendLogLine(text);
}

void ConsoleLogReporter::console(std::string_view text) { std::cout << text; }

void ConsoleLogReporter::logLine(std::string_view text) { appendLogLine(text); }

void ConsoleLogReporter::logText(std::string_view text) { appendLogText(text); }

void ConsoleLogReporter::flush() { std::cout.flush(); }

}  // namespace calvora
