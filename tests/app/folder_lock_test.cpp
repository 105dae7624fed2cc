// Two runs on one folder: the second is refused at once (status 2), names the folder and
// the process holding it, and changes nothing of the first run's log or result files.
#include "app/folder_lock.h"

#include <gtest/gtest.h>
#include <sys/file.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "base/input_error.h"
#include "support/program_process.h"
#include "support/reach_fixture.h"
#include "support/recording_reporter.h"
#include "support/working_folder.h"

namespace calvora {
namespace {

namespace fs = std::filesystem;
using testing::ProcessOptions;
using testing::ProgramProcess;
using testing::readWholeFile;
using testing::TempFolder;
using testing::waitUntil;
using testing::writeWholeFile;

// The prompt as the program logs it. Its appearance in log.txt tells the first test that the first
// run has started its log and now waits for input.
const std::string kPathPrompt = "Please specify the path of the configuration file needed to run simulation.\n";

TEST(FolderLock, SecondRunInAWorkingFolderLeavesTheFirstRunsLogWhole) {
  TempFolder work;
  testing::writeReach(work.path(), testing::ReachSpec{});
  // The first run waits for its configuration path with its log started.
  ProgramProcess first(work.path(), ProcessOptions{.inputHeldOpen = true});
  // Without this wait the second run could start before the first holds the folder, and the copy
  // of the log below could be taken before the prompt is in it.
  ASSERT_TRUE(waitUntil([&] { return readWholeFile(work.path() / "log.txt").find(kPathPrompt) != std::string::npos; }));
  const std::string firstLog = readWholeFile(work.path() / "log.txt");

  ProgramProcess second(work.path(), ProcessOptions{.arguments = {"config.xml"}, .consoleFile = "second.txt"});
  ASSERT_EQ(second.waitForExit(), 2);
  EXPECT_EQ(second.console(), "Simulation could not be run. the working folder " +
                                  fs::canonical(work.path()).string() + " is in use by another run (process " +
                                  std::to_string(first.pid()) +
                                  "): its log.txt is locked. Start each run in a folder of its own.\n");
  EXPECT_EQ(readWholeFile(work.path() / "log.txt"), firstLog);
  // An iterator equal to the end iterator means that out is empty: neither run has put a result or
  // a lock file there.
  EXPECT_EQ(fs::directory_iterator(work.path() / "out"), fs::directory_iterator());
  // End of input releases the waiting run; the test asks only that it exits, not with which
  // status.
  first.closeInput();
  EXPECT_TRUE(first.waitForExit().has_value());
}

TEST(FolderLock, RunOnALockedOutputFolderChangesNothingThere) {
  TempFolder work;
  testing::writeReach(work.path(), testing::ReachSpec{});
  const fs::path out = work.path() / "out";
  writeWholeFile(out / "2D_Temperature.csv", "earlier run,\n");
  // Held as a run holds it: the folder itself.
  const int held = open(out.c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_EQ(flock(held, LOCK_EX | LOCK_NB), 0);

  ProgramProcess run(work.path(), ProcessOptions{.arguments = {"config.xml"}});
  ASSERT_EQ(run.waitForExit(), 2);
  const std::string reason = "the output folder " + fs::canonical(out).string() +
                             " is in use by another run (process " + std::to_string(getpid()) +
                             "), which holds its lock. Give every run an output folder of its own.";
  const std::string log = readWholeFile(work.path() / "log.txt");
  EXPECT_EQ(log.substr(log.rfind("Simulation could not be run. ")), "Simulation could not be run. " + reason);
  EXPECT_NE(run.console().find("Simulation could not be run. " + reason + "\n"), std::string::npos);
  EXPECT_EQ(readWholeFile(out / "2D_Temperature.csv"), "earlier run,\n");
  std::size_t entries = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(out)) ++entries;
  EXPECT_EQ(entries, 1u) << "only the earlier result";
  close(held);
}

// Whether process pid is stopped (by SIGSTOP), from the state in /proc/PID/stat.
bool isStopped(pid_t pid) {
  const std::string stat = readWholeFile("/proc/" + std::to_string(pid) + "/stat");
  const std::size_t name = stat.rfind(')');
  return name != std::string::npos && name + 2 < stat.size() && stat[name + 2] == 'T';
}

// Holds run still (SIGSTOP) at a moment it holds the lock on folder: stopped first and
// looked at then, since a stopped run cannot give its lock up (a look and a stop after it
// could find the lock given up in between, on a loaded machine). A run caught before or
// after its lock goes on; false when it ended without being caught holding it.
bool stopWhileHoldingLock(ProgramProcess& run, const fs::path& folder) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!run.ended() && std::chrono::steady_clock::now() < deadline) {
    run.signal(SIGSTOP);
    if (waitUntil([&] { return isStopped(run.pid()) || run.ended(); }) && !run.ended() &&
        testing::holdsFileLock(run.pid(), folder)) {
      return true;
    }
    run.signal(SIGCONT);
    const timespec pause{0, 1000000};
    nanosleep(&pause, nullptr);
  }
  return false;
}

// Two real runs on one output folder, latitudes apart: while the first holds the folder
// (held still by SIGSTOP so that the runs surely overlap), the second is refused; the
// first then completes its files.
TEST(FolderLock, TwoRunsOnOneOutputFolderNeverMix) {
  TempFolder shared;
  TempFolder works[2];
  testing::ReachSpec reach;
  reach.methodology = 2;
  reach.nodeCount = 2000;
  reach.timeStepCount = 4;
  reach.distanceStep = 100;
  reach.unsteadyTimeStep = 5.0;
  reach.dischargeUpstream = reach.dischargeDownstream = 0.5;
  for (int k = 0; k < 2; ++k) {
    testing::writeReach(works[k].path(), reach);
    std::string config = readWholeFile(works[k].path() / "config.xml");
    config.replace(config.find("folder=\"out\""), 12, "folder=\"" + shared.path().string() + "\"");
    config.replace(config.find("latitude=\"45\""), 13, k == 0 ? "latitude=\"47.2\"" : "latitude=\"46.0\"");
    writeWholeFile(works[k].path() / "config.xml", config);
  }
  // A loaded machine may let a whole run pass between two looks: then it runs again.
  std::optional<ProgramProcess> held;
  for (int attempt = 0; attempt < 5; ++attempt) {
    held.emplace(works[0].path(), ProcessOptions{.arguments = {"config.xml"}});
    if (stopWhileHoldingLock(*held, shared.path())) break;
    ASSERT_TRUE(held->waitForExit().has_value());
    held.reset();
  }
  ASSERT_TRUE(held.has_value()) << "the first run was never caught holding its output folder";
  ProgramProcess& first = *held;

  ProgramProcess second(works[1].path(), ProcessOptions{.arguments = {"config.xml"}});
  EXPECT_EQ(second.waitForExit(), 2);
  const std::string secondLog = readWholeFile(works[1].path() / "log.txt");
  EXPECT_NE(secondLog.find(fs::canonical(shared.path()).string() + " is in use by another run (process " +
                           std::to_string(first.pid()) + ")"),
            std::string::npos)
      << secondLog;

  first.signal(SIGCONT);
  EXPECT_EQ(first.waitForExit(), 1);
  const std::string firstLog = readWholeFile(works[0].path() / "log.txt");
  EXPECT_EQ(firstLog.substr(firstLog.size() - 21), "End of Simulation...\n");
  EXPECT_TRUE(testing::hasShape(testing::readResultMatrix(shared.path() / "2D_Minutely_Temperature.csv"), 2000, 240));
  EXPECT_TRUE(testing::hasShape(testing::readResultMatrix(shared.path() / "2D_Hourly_Temperature.csv"), 21, 4));
  EXPECT_FALSE(fs::exists(shared.path() / "calvora.lock")) << "the lock leaves nothing behind";
}

using FolderLockInProcess = testing::WorkingFolderTest;

// flock() locks belong to the open file, so a second lock in one process conflicts too.
TEST_F(FolderLockInProcess, LogLockSurvivesTheLogsOwnOpenAndClose) {
  const WorkingFolderLock first = lockWorkingFolder();
  ASSERT_EQ(first.refusal + first.warning, "");
  writeWholeFile(work_.path() / "log.txt", "earlier\n");  // opens and closes the file
  const WorkingFolderLock second = lockWorkingFolder();
  EXPECT_EQ(second.warning, "");
  EXPECT_NE(second.refusal.find("(process " + std::to_string(getpid()) + ")"), std::string::npos)
      << second.refusal;
  EXPECT_EQ(readWholeFile(work_.path() / "log.txt"), "earlier\n");
}

TEST_F(FolderLockInProcess, UnwritableLogIsAWarningAndOutputFolderProblemsAreNamed) {
  fs::create_directory(work_.path() / "log.txt");
  const WorkingFolderLock noLog = lockWorkingFolder();
  EXPECT_TRUE(noLog.refusal.empty());
  EXPECT_NE(noLog.warning.find("log.txt cannot be written in " + fs::canonical(work_.path()).string()),
            std::string::npos) << noLog.warning;

  testing::RecordingReporter reporter;
  EXPECT_NO_THROW(lockOutputFolder(folder() + "/absent", reporter));  // the result files report it
  EXPECT_FALSE(fs::exists(work_.path() / "absent"));
  EXPECT_EQ(reporter.consoleText + reporter.logContents, "");
  fs::create_directories(work_.path() / "out");
  const FolderLock held = lockOutputFolder("\"" + folder() + "/out\"", reporter);
  EXPECT_TRUE(fs::is_empty(work_.path() / "out"));
  EXPECT_THROW(
      try { lockOutputFolder(folder() + "/out", reporter); } catch (const InputError& error) {
        EXPECT_NE(std::string(error.what()).find(fs::canonical(work_.path()).string() + "/out is in use"),
                  std::string::npos) << error.what();
        throw;
      },
      InputError);
}

}  // namespace
}  // namespace calvora
