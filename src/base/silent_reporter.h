// A reporter that drops every message: for work whose messages another pass has given
// already (the forcing read a second time in its own layout) or that must stay silent
// (a calibration's evaluations).
#pragma once

#include <string_view>

#include "base/reporter.h"

namespace calvora {

class SilentReporter : public Reporter {
 public:
  void line(std::string_view) override {}
  void console(std::string_view) override {}
  void logLine(std::string_view) override {}
  void logText(std::string_view) override {}
  void flush() override {}
};

}  // namespace calvora
