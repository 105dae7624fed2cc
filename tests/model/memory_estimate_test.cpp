/*
 * Checks that a run needing too much memory is refused with a message naming the estimate and the
 * limit. The first test passes limits in directly, the second finds a control group limit from
 * made-up group files and mount lines, and the third starts the program itself under a real
 * address-space limit. Files are written only in temporary folders.
 */
#include "model/memory_estimate.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/input_error.h"
#include "support/program_run.h"

namespace calvora {
namespace {

using testing::TempFolder;
using testing::writeWholeFile;

// The message of the refusal, or "" when the estimate fits.
std::string refusal(uint64_t bytes, const MemoryLimits& limits) {
  // Catches InputError alone, so another kind of exception still fails the calling test.
  try {
    requireMemory(bytes, "The matrices", limits);
  } catch (const InputError& error) {
    return error.what();
  }
  return "";
}

TEST(MemoryEstimate, RefusesAnEstimateAboveAnyLimitNamingBoth) {
  // In order: physical memory, address space, control group, as the messages below show.
  const MemoryLimits all{1000000, 500000, 300000};
  // An estimate equal to the smallest limit still fits; one byte more is refused.
  EXPECT_EQ(refusal(300000, all), "");
  EXPECT_EQ(refusal(300001, all),
            "The matrices need an estimated 300001 bytes (0.286103 MiB), more than the memory limit of the "
            "process's control group, 300000 bytes (0.286102 MiB).");
  // 600000 exceeds two limits and 2000000 all three, yet the address space is named before the
  // control group and the physical memory before both.
  EXPECT_NE(refusal(600000, all).find("address-space limit of the process (ulimit -v), 500000 bytes"),
            std::string::npos);
  EXPECT_NE(refusal(2000000, all).find("the physical memory of this machine, 1000000 bytes"), std::string::npos);
  EXPECT_EQ(refusal(uint64_t{1} << 62, MemoryLimits{}), "");  // nothing known, nothing refused
}

TEST(MemoryEstimate, ControlGroupLimitIsTheSmallestOnThePathOfEitherHierarchy) {
  TempFolder root;
  const std::string v2 = (root.path() / "unified").string(), v1 = (root.path() / "memory").string();
  writeWholeFile(root.path() / "unified" / "jobs" / "memory.max", "2000000\n");
  writeWholeFile(root.path() / "unified" / "jobs" / "task" / "memory.max", "max\n");
  writeWholeFile(root.path() / "memory" / "slurm" / "memory.limit_in_bytes", "9223372036854771712\n");
  writeWholeFile(root.path() / "memory" / "slurm" / "step" / "memory.limit_in_bytes", "1500000\n");
  // Laid out like /proc/self/mountinfo: the mount point is the fifth field, and the file system
  // type and its options follow the lone dash.
  const std::string mountV2 = "42 32 0:39 / " + v2 + " rw,relatime - cgroup2 cgroup2 rw\n";
  const std::string mountV1 = "36 32 0:33 / " + v1 + " rw,relatime shared:9 - cgroup cgroup rw,memory\n";
  // Same folder as mountV1 but with the cpu controller, so the limit files there must not be taken
  // for this mount.
  const std::string mountCpu = "33 32 0:30 / " + v1 + " rw,relatime - cgroup cgroup rw,cpu\n";

  // The group itself says "max", so the limit comes from its parent, jobs.
  EXPECT_EQ(controlGroupMemoryLimit("0::/jobs/task\n", mountV2), 2000000u);
  // With both hierarchies present, step's 1500000 is the smallest; the v2 path is the root, which
  // has no memory.max here.
  EXPECT_EQ(controlGroupMemoryLimit("4:memory:/slurm/step\n0::/\n", mountV1 + mountV2), 1500000u);
  EXPECT_EQ(controlGroupMemoryLimit("4:memory:/slurm\n", mountV1), std::nullopt);  // v1's "no limit"
  EXPECT_EQ(controlGroupMemoryLimit("4:memory:/slurm/step\n", mountCpu), std::nullopt);
  // No limit file lies on this path, which counts as no known limit.
  EXPECT_EQ(controlGroupMemoryLimit("0::/elsewhere\n", mountV2), std::nullopt);
  EXPECT_EQ(controlGroupMemoryLimit("", ""), std::nullopt);
}

// A run whose matrices cannot fit is refused before the set-up sizes them, instead of
// failing with a bare "std::bad_alloc" or being killed by the kernel midway.
TEST(MemoryEstimate, ProgramRefusesARunAboveTheAddressSpaceLimit) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer reserves terabytes of shadow address space, so a sanitized program "
                  "cannot start under an address-space limit; the release build runs this test";
#endif
  TempFolder work;
  const std::filesystem::path examples = std::filesystem::path(CALVORA_SOURCE_DIR) / "examples";
  std::filesystem::copy(examples / "in", work.path() / "in", std::filesystem::copy_options::recursive);
  std::filesystem::create_directory(work.path() / "out");
  std::string config = testing::readWholeFile(examples / "config.xml");
  const std::size_t at = config.find("nodes=\"2000\"");
  // The replacement below depends on this exact text, 12 characters long, in the example
  // configuration.
  ASSERT_NE(at, std::string::npos);
  config.replace(at, 12, "nodes=\"400000\"");  // 372 MiB of matrices and series
  writeWholeFile(work.path() / "config.xml", config);
  // The limit is set in the child shell, so the test process keeps its own. ulimit -v counts KiB:
  // 300000 * 1024 = 307200000 bytes. exec replaces the shell, which makes the exit status the
  // program's.
  const std::string command = "cd " + testing::shellQuote(work.path().string()) +
                              " && ulimit -v 300000 && exec " + testing::shellQuote(CALVORA_EXE) +
                              " config.xml < /dev/null > console.txt 2>&1";
  const int status = std::system(command.c_str());
  // A program ended by a signal has no exit status and becomes -1, so being killed cannot pass for
  // a refusal.
  EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 2);
  const std::string console = testing::readWholeFile(work.path() / "console.txt");
  EXPECT_NE(console.find("Simulation could not be run. The matrices of this Crank-Nicolson run (400000 nodes, "
                         "24 time steps) need an estimated 390400000 bytes (372.314 MiB), more than the "
                         "address-space limit of the process (ulimit -v), 307200000 bytes"),
            std::string::npos)
      << console;
  // The output folder exists, so a missing result file means that the run stopped before writing
  // it.
  EXPECT_FALSE(std::filesystem::exists(work.path() / "out" / "2D_Temperature.csv"));
}

}  // namespace
}  // namespace calvora
