/*
 * Copies messages to standard output, the run log or both, and passes the result of every log call
 * through one check that remembers a failure.
 */
#include "app/console_log_reporter.h"

#include <cstring>
#include <iostream>

#include "base/run_log.h"

namespace calvora {

void ConsoleLogReporter::line(std::string_view text) {
  std::cout << text << '\n';
  noteLog(appendLogLine(text));
}

void ConsoleLogReporter::console(std::string_view text) { std::cout << text; }

void ConsoleLogReporter::logLine(std::string_view text) { noteLog(appendLogLine(text)); }

void ConsoleLogReporter::logText(std::string_view text) { noteLog(appendLogText(text)); }

void ConsoleLogReporter::startLog() { noteLog(startRunLog()); }

void ConsoleLogReporter::noteLog(int error) {
  // A stored -1 counts as a failure too, so a log already reported unwritable brings no second
  // warning.
  if (error == 0 || logError_ != 0) return;
  logError_ = error;
  std::cout << "Warning: log.txt cannot be written (" << std::strerror(error)
            << "): this run's log is incomplete, and the run ends with status 2.\n";
}

void ConsoleLogReporter::flush() { std::cout.flush(); }

}  // namespace calvora
