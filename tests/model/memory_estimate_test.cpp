#include "model/memory_estimate.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <utility>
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
  ASSERT_NE(at, std::string::npos);
  config.replace(at, 12, "nodes=\"400000\"");  // 372 MiB of matrices and series
  writeWholeFile(work.path() / "config.xml", config);
  const std::string command = "cd " + testing::shellQuote(work.path().string()) +
                              " && ulimit -v 300000 && exec " + testing::shellQuote(CALVORA_EXE) +
                              " config.xml < /dev/null > console.txt 2>&1";
  const int status = std::system(command.c_str());
  EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 2);
  const std::string console = testing::readWholeFile(work.path() / "console.txt");
  // 390400000 bytes of matrices and series, with the margin and what the process holds.
  const std::string start = "Simulation could not be run. The matrices of this Crank-Nicolson run (400000 nodes, "
                            "24 time steps) need an estimated ";
  const std::size_t found = console.find(start);
  ASSERT_NE(found, std::string::npos) << console;
  EXPECT_GE(std::stod(console.substr(found + start.size())), 1.1 * 390400000);
  EXPECT_NE(console.find("more than the address-space limit of the process (ulimit -v), 307200000 bytes", found),
            std::string::npos)
      << console;
  EXPECT_FALSE(std::filesystem::exists(work.path() / "out" / "2D_Temperature.csv"));
}

// Runs an example configuration in a fresh folder under an address-space limit (KiB);
// the console and the exit status.
std::pair<std::string, int> runExampleUnder(const std::string& configuration, const std::string& inputs,
                                            uint64_t limitKiB) {
  TempFolder work;
  const std::filesystem::path examples = std::filesystem::path(CALVORA_SOURCE_DIR) / "examples";
  std::filesystem::copy(examples / inputs, work.path() / inputs, std::filesystem::copy_options::recursive);
  std::filesystem::copy(examples / configuration, work.path() / configuration);
  for (const char* out : {"out", "out_rk", "out_explicit"}) std::filesystem::create_directory(work.path() / out);
  const std::string command = "cd " + testing::shellQuote(work.path().string()) + " && ulimit -v " +
                              std::to_string(limitKiB) + " && exec " + testing::shellQuote(CALVORA_EXE) + " " +
                              configuration + " < /dev/null > console.txt 2>&1";
  const int status = std::system(command.c_str());
  return {testing::readWholeFile(work.path() / "console.txt"), WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

// The estimate is not below the real peak: each example run, refused under a small
// limit with its estimate, completes under a limit of that estimate (and 5 % for the
// pages the process holds differently from run to run).
TEST(MemoryEstimate, EachExampleCompletesWithinItsOwnEstimate) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer reserves terabytes of shadow address space; the release build runs this test";
#endif
  const std::pair<const char*, const char*> examples[] = {
      {"config.xml", "in"}, {"config_rk.xml", "in_minutely"}, {"config_explicit.xml", "in"}};
  for (const auto& [configuration, inputs] : examples) {
    SCOPED_TRACE(configuration);
    const auto [refused, refusedStatus] = runExampleUnder(configuration, inputs, 9000);
    if (refused.find("error while loading") != std::string::npos) GTEST_SKIP() << "the program needs more to start";
    EXPECT_EQ(refusedStatus, 2);
    const std::string words = " need an estimated ";
    const std::size_t at = refused.find(words);
    ASSERT_NE(at, std::string::npos) << refused;
    const double estimate = std::stod(refused.substr(at + words.size()));
    const auto [console, status] =
        runExampleUnder(configuration, inputs, static_cast<uint64_t>(estimate * 1.05 / 1024));
    EXPECT_EQ(status, 1) << console.substr(console.size() > 600 ? console.size() - 600 : 0);
    EXPECT_EQ(console.find("bad_alloc"), std::string::npos);
  }
}

// An allocation that fails all the same ends the run with 2 and a message naming the
// estimate and the limit, never a bare "std::bad_alloc": here a Weather.dat far larger
// than the limit, which runs out while the inputs are read.
TEST(MemoryEstimate, AnAllocationThatFailsNamesTheLimit) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer reserves terabytes of shadow address space; the release build runs this test";
#endif
  TempFolder work;
  const std::filesystem::path examples = std::filesystem::path(CALVORA_SOURCE_DIR) / "examples";
  std::filesystem::copy(examples / "in", work.path() / "in", std::filesystem::copy_options::recursive);
  std::filesystem::create_directory(work.path() / "out");
  std::filesystem::copy(examples / "config.xml", work.path() / "config.xml");
  {
    std::ofstream weather(work.path() / "in" / "Weather.dat", std::ios::app);
    const std::string line = "20250101,0,20,0.5,50,2,14,0\n";  // a day the run does not read
    for (int k = 0; k < 1500000; ++k) weather << line;
  }
  const std::string command = "cd " + testing::shellQuote(work.path().string()) + " && ulimit -v 40000 && exec " +
                              testing::shellQuote(CALVORA_EXE) + " config.xml < /dev/null > console.txt 2>&1";
  const int status = std::system(command.c_str());
  EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 2);
  const std::string console = testing::readWholeFile(work.path() / "console.txt");
  EXPECT_NE(console.find("Simulation could not be run. The memory ran out (an allocation failed) while the inputs "
                         "were read, before the run's memory was estimated; the limits: "),
            std::string::npos)
      << console.substr(console.size() > 600 ? console.size() - 600 : 0);
  EXPECT_NE(console.find("the address-space limit (ulimit -v) 40960000 bytes"), std::string::npos);
  EXPECT_EQ(console.find("bad_alloc"), std::string::npos);
}

}  // namespace
}  // namespace calvora
