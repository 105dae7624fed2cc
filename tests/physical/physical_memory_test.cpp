// The physical run's memory estimate, written to the run log before the run, against the
// peak resident memory the kernel measured for the whole process (wait4): a run the
// estimate lets through must not need more than it said. Three result stores: the CSV
// files of every cell and hour (memory growing with the run), the NetCDF file alone, and
// the CSV files of a few cells with the daily summary.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "support/physical_reach_fixture.h"

namespace calvora {
namespace {

struct MeasuredRun {
  int exitStatus = -1;
  long peakKiB = 0;
  long estimateKiB = -1;
};

MeasuredRun measure(const std::string& physicalInputs, int nodes, int hours) {
  testing::PhysicalReach reach;
  reach.nodeCount = nodes;
  reach.hours = hours;
  reach.physicalInputs = physicalInputs;
  testing::TempFolder folder;
  testing::writePhysicalReach(folder.path(), reach);
  const std::string command = "cd " + testing::shellQuote(folder.path().string()) + " && exec " +
                              testing::shellQuote(CALVORA_EXE) + " config.xml < /dev/null > console.txt 2>&1";
  MeasuredRun run;
  const pid_t child = fork();
  if (child == 0) {
    execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (child > 0 && wait4(child, &status, 0, &usage) == child) {
    run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.peakKiB = usage.ru_maxrss;
  }
  const std::string log = testing::readWholeFile(folder.path() / "log.txt");
  const std::string marker = " needs an estimated ";
  const std::size_t at = log.find(marker);
  if (at != std::string::npos) run.estimateKiB = std::stol(log.substr(at + marker.size()));
  return run;
}

TEST(PhysicalMemory, EstimateStaysAbovePeakForEveryResultStore) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer's shadow memory and quarantine are no part of the run's own memory; the "
                  "release build runs this test";
#endif
  const struct {
    const char* inputs;
    int nodes, hours;
  } cases[] = {
      {"", 3000, 24},  // 1 m cells, every cell and hour in the CSV files
      {"cellLength=\"10\" csv=\"no\" netcdf=\"run.nc\"", 10001, 24},
      {"cellLength=\"5\" outputSpacing=\"500\" dailySummary=\"yes\"", 10001, 24},
  };
  for (const auto& c : cases) {
    const MeasuredRun run = measure(c.inputs, c.nodes, c.hours);
    ASSERT_EQ(run.exitStatus, 0) << c.inputs;  // a completed physical run
    ASSERT_GT(run.estimateKiB, 0) << c.inputs;
    EXPECT_GE(run.estimateKiB, run.peakKiB) << c.inputs;
    RecordProperty(std::string("estimate/peak ") + c.inputs,
                   std::to_string(run.estimateKiB) + " / " + std::to_string(run.peakKiB) + " KiB");
  }
}

}  // namespace
}  // namespace calvora
