// The program's reporter: each line goes to the console and is appended to the run log.
#pragma once

#include <string_view>

#include "base/reporter.h"

namespace calvora {

class ConsoleLogReporter : public Reporter {
 public:
  void line(std::string_view text) override;
};

}  // namespace calvora
