#include "schemes/progress_line.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace calvora {

void reportProgress(Reporter& reporter, int32_t step, int32_t stepCount) {
  constexpr std::string_view kMiddle = " time step out of ";
  constexpr std::string_view kTail = " completed.";
  char line[64];  // two 32-bit numbers of at most 11 characters each, and the words
  char* end = std::to_chars(line, line + 11, step).ptr;
  end = std::copy(kMiddle.begin(), kMiddle.end(), end);
  end = std::to_chars(end, end + 11, stepCount).ptr;
  end = std::copy(kTail.begin(), kTail.end(), end);
  reporter.line(std::string_view(line, static_cast<std::size_t>(end - line)));
  reporter.flush();  // a console redirected to a file or pipe shows the run's progress as it goes
}

}  // namespace calvora
