// SIGTERM and SIGINT through the program: the run ends with a message and status 2, the
// result files being written are removed (also the daily summary and the NetCDF file a
// physical run writes as it goes), and every result name holds either a complete file of
// the run or the earlier run's file, never a file cut short.
#include "base/termination.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/physical_reach_fixture.h"
#include "support/program_process.h"
#include "support/reach_fixture.h"

namespace calvora {
namespace {

namespace fs = std::filesystem;
using testing::ProcessOptions;
using testing::ProgramProcess;
using testing::readWholeFile;
using testing::TempFolder;
using testing::waitUntil;
using testing::writeWholeFile;

const std::string kEarlier = "earlier run,\n";

bool anyTemporaryFile(const fs::path& folder) {
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().extension() == ".tmp") return true;
  return false;
}

// A reach whose run is mostly the writing of its per-minute files (2 x 2000 x 240 values).
testing::ReachSpec writingReach() {
  testing::ReachSpec reach;
  reach.methodology = 2;
  reach.nodeCount = 2000;
  reach.timeStepCount = 4;
  reach.distanceStep = 100;
  reach.unsteadyTimeStep = 5.0;
  reach.dischargeUpstream = reach.dischargeDownstream = 0.5;
  return reach;
}

struct ResultShape {
  const char* name;
  int rows, columns;
};
const ResultShape kShapes[] = {{"2D_Minutely_TotalFlux.csv", 2000, 240},
                               {"2D_Minutely_Temperature.csv", 2000, 240},
                               {"2D_Hourly_TotalFlux.csv", 21, 4},
                               {"2D_Hourly_Temperature.csv", 21, 4}};

TEST(Termination, SignalWhileWritingLeavesNoPartialFile) {
  for (const int signalNumber : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signalNumber == SIGTERM ? "SIGTERM" : "SIGINT");
    TempFolder work;
    testing::writeReach(work.path(), writingReach());
    const fs::path out = work.path() / "out";
    for (const ResultShape& shape : kShapes) writeWholeFile(out / shape.name, kEarlier);

    ProgramProcess run(work.path(), ProcessOptions{.arguments = {"config.xml"}});
    const bool writing = waitUntil([&] { return anyTemporaryFile(out) || run.ended(); });
    ASSERT_TRUE(writing) << "no result file was begun";
    ASSERT_FALSE(run.ended()) << "the run ended before the signal: " << run.console();
    run.signal(signalNumber);
    ASSERT_EQ(run.waitForExit(), 2) << run.console();

    EXPECT_FALSE(anyTemporaryFile(out));
    for (const ResultShape& shape : kShapes) {
      const std::string text = readWholeFile(out / shape.name);
      if (text == kEarlier) continue;
      EXPECT_TRUE(testing::hasShape(testing::readResultMatrix(out / shape.name), shape.rows, shape.columns))
          << shape.name << " is neither the earlier file nor complete";
    }
    const std::string stopped = std::string("Simulation could not be run. The run was stopped by ") +
                                (signalNumber == SIGTERM ? "SIGTERM" : "SIGINT") + " before it completed";
    const std::string log = readWholeFile(work.path() / "log.txt");
    const std::size_t at = log.rfind(stopped);
    ASSERT_NE(at, std::string::npos) << log.substr(log.size() > 300 ? log.size() - 300 : 0);
    EXPECT_EQ(log.find('\n', at), std::string::npos) << "the message is not the log's last text";
    // The console shows every line the run printed before the writing, none cut short.
    std::string consoleLine = "completed.\n\n";
    consoleLine += log.substr(at);
    consoleLine += '\n';
    EXPECT_NE(run.console().find(consoleLine), std::string::npos);
  }
}

// A physical run streams its daily summary and NetCDF file under temporary names from the
// first hour: a signal while it simulates removes both, and leaves no name behind.
TEST(Termination, SignalDuringAPhysicalRunRemovesItsStreamedFiles) {
  TempFolder work;
  testing::PhysicalReach reach;
  reach.nodeCount = 2001;
  reach.hours = 24 * 400;  // far longer than the wait for its first day
  reach.physicalInputs = "cellLength=\"10\" csv=\"no\" dailySummary=\"yes\" netcdf=\"run.nc\"";
  testing::writePhysicalReach(work.path(), reach);
  const fs::path out = work.path() / "out";

  ProgramProcess run(work.path(), ProcessOptions{.arguments = {"config.xml"}});
  const bool simulating =
      waitUntil([&] { return run.console().find("Simulated ") != std::string::npos || run.ended(); });
  ASSERT_TRUE(simulating) << "no progress line: " << run.console();
  ASSERT_FALSE(run.ended()) << "the run ended before the signal: " << run.console();
  ASSERT_TRUE(fs::exists(out / "Daily_Summary.csv.tmp") && fs::exists(out / "run.nc.tmp"));
  run.signal(SIGTERM);
  ASSERT_EQ(run.waitForExit(), 2) << run.console();

  EXPECT_TRUE(fs::is_empty(out)) << "the output folder keeps a file of the stopped run";
  const std::string stopped =
      "Simulation could not be run. The run was stopped by SIGTERM before it completed; the result files being "
      "written were removed.";
  const std::string log = readWholeFile(work.path() / "log.txt");
  EXPECT_EQ(log.substr(log.size() > stopped.size() ? log.size() - stopped.size() : 0), stopped);
  EXPECT_NE(run.console().find(stopped + "\n"), std::string::npos) << run.console();
}

// Before any result file: at the prompt for the configuration path.
TEST(Termination, SignalBeforeTheResultsIsLoggedAsTheLastText) {
  TempFolder work;
  ProgramProcess run(work.path(), ProcessOptions{.inputHeldOpen = true});
  const std::string prompt = "Please specify the path of the configuration file needed to run simulation.\n";
  ASSERT_TRUE(waitUntil([&] { return readWholeFile(work.path() / "log.txt").find(prompt) != std::string::npos; }));
  run.signal(SIGTERM);
  ASSERT_EQ(run.waitForExit(), 2);
  EXPECT_EQ(readWholeFile(work.path() / "log.txt"),
            std::string(79, '=') + "\n" + prompt +
                "Simulation could not be run. The run was stopped by SIGTERM before it completed.");
}

// A signal inherited as ignored (SIGHUP under nohup) stays ignored: the run goes on.
TEST(Termination, InheritedIgnoredSignalStaysIgnored) {
  TempFolder work;
  ProcessOptions options{.inputHeldOpen = true};
  options.ignoredSignal = SIGHUP;
  ProgramProcess run(work.path(), options);
  const std::string prompt = "Please specify the path of the configuration file needed to run simulation.\n";
  ASSERT_TRUE(waitUntil([&] { return readWholeFile(work.path() / "log.txt").find(prompt) != std::string::npos; }));
  run.signal(SIGHUP);
  run.closeInput();  // an empty path: the program ends on its own
  ASSERT_TRUE(run.waitForExit().has_value());
  EXPECT_EQ(run.console().find("stopped by"), std::string::npos) << run.console();
  EXPECT_EQ(readWholeFile(work.path() / "log.txt"), std::string(79, '=') + "\n" + prompt);
}

// Ctrl-C at the final prompt of a completed run: the run keeps its status and its log.
TEST(Termination, SignalAtTheFinalPromptKeepsTheCompletedRun) {
  TempFolder work;
  testing::writeReach(work.path(), testing::ReachSpec{});
  ProcessOptions options{.arguments = {"config.xml"}};
  options.inputTerminal = true;
  ProgramProcess run(work.path(), options);
  if (!run.started()) GTEST_SKIP() << "no pseudo-terminal on this machine";
  ASSERT_TRUE(waitUntil([&] { return run.console().find("Hit any key") != std::string::npos; }));
  run.signal(SIGINT);
  ASSERT_EQ(run.waitForExit(), 1);
  const std::string log = readWholeFile(work.path() / "log.txt");
  EXPECT_EQ(log.substr(log.size() - 21), "End of Simulation...\n");
  EXPECT_EQ(run.console().find("stopped by"), std::string::npos);
}

}  // namespace
}  // namespace calvora
