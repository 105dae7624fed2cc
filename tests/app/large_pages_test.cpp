#include "app/large_pages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "model/series.h"

namespace calvora {
namespace {

// The VmFlags of the mapping that holds address, from /proc/self/smaps ("" if none).
std::string mappingFlags(const void* address) {
  const auto target = reinterpret_cast<uintptr_t>(address);
  std::ifstream smaps("/proc/self/smaps");
  std::string line;
  bool inside = false;
  while (std::getline(smaps, line)) {
    uintptr_t low = 0, high = 0;
    char dash = 0;
    std::istringstream range(line);
    if (range >> std::hex >> low >> dash >> high && dash == '-') {
      inside = low <= target && target < high;
    } else if (inside && line.rfind("VmFlags:", 0) == 0) {
      return line;
    }
  }
  return "";
}

TEST(LargePages, HeapKeepsWorkingAndGrowsIntoAdvisedPages) {
  adviseLargePagesForHeap();
  adviseLargePagesForHeap();  // a second call changes nothing
  Matrix rows(2000, Series(1440, 1.5));
  double sum = 0.0;
  for (const Series& row : rows) sum += row[1439];
  EXPECT_EQ(sum, 3000.0);

#if defined(__linux__) && defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
  if (!std::filesystem::exists("/sys/kernel/mm/transparent_hugepage")) GTEST_SKIP() << "no large pages here";
  // The last rows come from the top of the heap, which the advice covers.
  const std::string flags = mappingFlags(rows.back().data());
  EXPECT_NE(flags.find(" hg"), std::string::npos) << flags;
#endif
}

}  // namespace
}  // namespace calvora
