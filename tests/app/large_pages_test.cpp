#include "app/large_pages.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "base/series.h"
#include "support/program_run.h"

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

struct LimitedRun {
  int exitStatus = -1;
  long peakKiB = 0;  // peak resident memory of the run
};

// Runs the program on config in folder under "ulimit -v limitKiB" (none for 0).
LimitedRun runWithAddressLimit(const std::filesystem::path& folder, const std::string& config, long limitKiB) {
  const std::string limit = limitKiB > 0 ? "ulimit -v " + std::to_string(limitKiB) + " && " : "";
  const std::string command = "cd " + testing::shellQuote(folder.string()) + " && " + limit + "exec " +
                              testing::shellQuote(CALVORA_EXE) + " " + config +
                              " < /dev/null > console.txt 2>&1";
  const pid_t child = fork();
  if (child == 0) {
    execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  LimitedRun run;
  int status = 0;
  rusage usage{};
  if (child > 0 && wait4(child, &status, 0, &usage) == child) {
    run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.peakKiB = usage.ru_maxrss;
  }
  return run;
}

// Clusters limit the address space of a job. With twice the memory a run needs, the
// heap's large-page reserve must not stand in its way.
TEST(LargePages, RunCompletesUnderAnAddressSpaceLimitOfTwiceItsPeak) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer reserves terabytes of shadow address space, so a sanitized program "
                  "cannot start under an address-space limit; the release build runs this test";
#endif
  const std::filesystem::path examples = std::filesystem::path(CALVORA_SOURCE_DIR) / "examples";
  for (const char* config : {"config.xml", "config_explicit.xml"}) {
    testing::TempFolder work;
    std::filesystem::copy(examples, work.path(), std::filesystem::copy_options::recursive);
    const LimitedRun free = runWithAddressLimit(work.path(), config, 0);
    ASSERT_EQ(free.exitStatus, 1) << testing::readWholeFile(work.path() / "console.txt");
    const LimitedRun limited = runWithAddressLimit(work.path(), config, 2 * free.peakKiB);
    const std::string log = testing::readWholeFile(work.path() / "log.txt");
    EXPECT_EQ(limited.exitStatus, 1) << config << " under ulimit -v " << 2 * free.peakKiB << "\n"
                                     << testing::readWholeFile(work.path() / "console.txt");
    EXPECT_NE(log.find("End of Simulation..."), std::string::npos) << log;
  }
}

}  // namespace
}  // namespace calvora
