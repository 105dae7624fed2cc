// End-to-end runs of the program: what the console, "log.txt" and the exit status show
// for the ways a run is started and for the runs that stop early.
#include <gtest/gtest.h>

#include <signal.h>

#include <filesystem>
#include <string>

#include "support/missing_files.h"
#include "support/program_process.h"
#include "support/program_run.h"

namespace calvora {
namespace {

using testing::runProgram;
using testing::shellQuote;
using testing::TempFolder;
using testing::writeWholeFile;

const std::string kSeparator = std::string(79, '=') + "\n";
const std::string kKeyPrompt = "\nHit any key and then press enter to close.\n";

std::string configText(const std::string& inputFolder, const std::string& distanceStep = "20") {
  return "<?xml version=\"1.0\"?>\n<Run>\n"
         "  <Inputs folder=\"" + inputFolder + "\"/>\n"
         "  <Outputs folder=\"out\"/>\n"
         "  <Temporal_Domain a=\"20260715\" b=\"20260715\" c=\"0\" d=\"0\" e=\"1\" f=\"14\" g=\"0.1\""
         " h=\"0.035\" i=\"8\"/>\n"
         "  <Shading_inputs a=\"47.2\" b=\"8.3\" c=\"0\" d=\"0\" e=\"1\" f=\"100\" g=\"1\" h=\"0\""
         " i=\"3\" j=\"1\"/>\n"
         "  <Unsteady_inputs a=\"" + distanceStep + "\" b=\"5\"/>\n"
         "</Run>\n";
}

using testing::kMissingFilesConsole;
using testing::kMissingFilesLog;
const std::string kLengthCheck =
    "SolarRadiation.dat data entries/rows should be equal totTime param in config\n";
// What the length-check stop adds, console and log, when neither forcing file exists.
const std::string kNoForcing =
    "The run stops: for the dates 20260715 to 20260715 Weather.dat gave 0 rows and SolarRadiation.dat 0 "
    "(counted as read, with the copies the reading adds); SolarRadiation.dat must give exactly one row more "
    "than Weather.dat, which it does when both files hold a line for the same hours. Weather.dat is missing or "
    "could not be opened. SolarRadiation.dat is missing or could not be opened.\n";

// An empty input folder "empty" and the output folder "out" in the working folder.
void makeRunFolders(const std::filesystem::path& work) {
  std::filesystem::create_directories(work / "empty");
  std::filesystem::create_directories(work / "out");
}

TEST(Program, PathAsArgumentExtraArgumentsIgnored) {
  for (const std::string extra : {"", " second-argument"}) {
    TempFolder work;
    makeRunFolders(work.path());
    writeWholeFile(work.path() / "config.xml", configText("empty"));
    const auto result = runProgram(work.path(), "config.xml" + extra);
    EXPECT_EQ(result.console, kMissingFilesConsole + "\n\n" + kNoForcing + kKeyPrompt);
    EXPECT_EQ(result.log, kSeparator + kMissingFilesLog + kLengthCheck + kNoForcing);
    EXPECT_EQ(result.exitStatus, 2);
  }
}

TEST(Program, TypedPathKeepsSpaces) {
  TempFolder work;
  makeRunFolders(work.path());
  writeWholeFile(work.path() / "my run" / "config file.xml", configText("empty"));
  const auto result = runProgram(work.path(), "", "my run/config file.xml\n\n");
  EXPECT_EQ(result.console, "Please specify the path of the configuration file\n" +
                                kMissingFilesConsole + "\n\n" + kNoForcing + kKeyPrompt);
  EXPECT_EQ(result.log, kSeparator +
                            "Please specify the path of the configuration file needed to run simulation.\n" +
                            kMissingFilesLog + kLengthCheck + kNoForcing);
  EXPECT_EQ(result.exitStatus, 2);
}

TEST(Program, EmptyPathIsRefusedLikeAnUnopenableFile) {
  TempFolder work;
  const auto typed = runProgram(work.path(), "", "\n");
  EXPECT_EQ(typed.exitStatus, 2);
  EXPECT_EQ(typed.log, kSeparator +
                           "Please specify the path of the configuration file needed to run simulation.\n");
  const auto argument = runProgram(work.path(), "''");
  EXPECT_EQ(argument.exitStatus, 2);
  EXPECT_EQ(argument.log, kSeparator);
  const auto missing = runProgram(work.path(), "absent.xml");
  EXPECT_EQ(missing.exitStatus, 2);
  // The empty path reads the same as a file that is not there, with its name left empty.
  std::string expected = missing.console;
  const std::size_t at = expected.find("absent.xml");
  ASSERT_NE(at, std::string::npos);
  expected.erase(at, std::string("absent.xml").size());
  EXPECT_EQ(argument.console, expected);
}

// A run refused before the solver: the log ends with the reason, unterminated, and the
// program does not wait for a key.
TEST(Program, RefusedRunEndsWithStatusTwo) {
  TempFolder work;
  makeRunFolders(work.path());
  writeWholeFile(work.path() / "config.xml", configText("in", "0"));
  const std::string header = "Date,Hour,A,B\n";
  writeWholeFile(work.path() / "in" / "SolarRadiation.dat", header + "20260715,0,0,0\n20260715,1,0,0\n");
  writeWholeFile(work.path() / "in" / "Weather.dat", "20260715,0,60,1,0.1,50,14,12\n20260715,1,60,1,0.1,50,14,12\n");
  const auto result = runProgram(work.path(), "config.xml");
  EXPECT_EQ(result.exitStatus, 2);
  const std::string reason = "Simulation could not be run. ";
  const std::size_t at = result.log.rfind(reason);
  ASSERT_NE(at, std::string::npos) << result.log;
  const std::string message = result.log.substr(at + reason.size());
  EXPECT_NE(message.find("0"), std::string::npos);
  EXPECT_NE(message.back(), '\n');
  EXPECT_NE(result.console.find(reason + message + "\n"), std::string::npos);
  EXPECT_EQ(result.console.find("Hit any key"), std::string::npos);
}

// The fine-grid schemes read neither Time.dat nor Inflow.dat (they belong to the
// unsteady grid of the explicit scheme): without them a Crank-Nicolson run reports the
// two missing files and gives the same results.
TEST(Program, FineGridRunWithoutTheUnsteadyFiles) {
  const std::filesystem::path examples = std::filesystem::path(CALVORA_SOURCE_DIR) / "examples";
  std::string temperatures[2];
  for (int withFiles = 0; withFiles < 2; ++withFiles) {
    TempFolder work;
    std::filesystem::copy(examples / "in", work.path() / "in", std::filesystem::copy_options::recursive);
    std::filesystem::copy(examples / "config.xml", work.path() / "config.xml");
    std::filesystem::create_directory(work.path() / "out");
    if (withFiles == 0) {
      std::filesystem::remove(work.path() / "in" / "Time.dat");
      std::filesystem::remove(work.path() / "in" / "Inflow.dat");
    }
    const auto result = runProgram(work.path(), "config.xml");
    EXPECT_EQ(result.exitStatus, 1) << result.console;
    EXPECT_NE(result.log.find("End of Simulation..."), std::string::npos);
    EXPECT_EQ(result.console.find("Time.dat could not be opened!") != std::string::npos, withFiles == 0);
    temperatures[withFiles] = testing::readWholeFile(work.path() / "out" / "2D_Temperature.csv");
  }
  EXPECT_FALSE(temperatures[1].empty());
  EXPECT_TRUE(temperatures[0] == temperatures[1]) << "the results differ without the unsteady files";
}

// The final key press is awaited only at a terminal: a batch run whose standard input is
// a pipe that never delivers a line prints the prompt and ends.
TEST(Program, KeyPressIsAwaitedOnlyAtATerminal) {
  using testing::ProcessOptions;
  TempFolder work;
  makeRunFolders(work.path());
  writeWholeFile(work.path() / "config.xml", configText("empty"));
  testing::ProgramProcess batch(work.path(), ProcessOptions{.arguments = {"config.xml"}, .inputHeldOpen = true});
  const auto status = batch.waitForExit(std::chrono::seconds(30));
  ASSERT_TRUE(status.has_value()) << "the run waits for a line that never comes";
  EXPECT_EQ(*status, 2);  // the length-check stop
  EXPECT_EQ(batch.console(), kMissingFilesConsole + "\n\n" + kNoForcing + kKeyPrompt);

  ProcessOptions atTerminal{{"config.xml"}};
  atTerminal.inputTerminal = true;
  testing::ProgramProcess interactive(work.path(), atTerminal);
  if (!interactive.started()) GTEST_SKIP() << "no pseudo-terminal on this machine";
  ASSERT_TRUE(testing::waitUntil([&] { return interactive.console().find(kKeyPrompt) != std::string::npos; }));
  EXPECT_FALSE(interactive.waitForExit(std::chrono::milliseconds(200)).has_value()) << "no wait at a terminal";
  interactive.type("\n");
  EXPECT_EQ(interactive.waitForExit(), 2);
}

// A console redirected to a file sees each progress line as the run writes it: stopped
// in the middle of the Runge-Kutta example, the console holds every progress line the
// log holds, the one being written perhaps excepted.
TEST(Program, ProgressLinesReachARedirectedConsoleOneByOne) {
  namespace fs = std::filesystem;
  const fs::path examples = fs::path(CALVORA_SOURCE_DIR) / "examples";
  TempFolder work;
  fs::copy(examples / "in_minutely", work.path() / "in_minutely", fs::copy_options::recursive);
  fs::create_directory(work.path() / "out_rk");
  fs::copy_file(examples / "config_rk.xml", work.path() / "config_rk.xml");
  testing::ProgramProcess run(work.path(), testing::ProcessOptions{.arguments = {"config_rk.xml"}});
  const auto logged = [&] { return testing::readWholeFile(work.path() / "log.txt"); };
  ASSERT_TRUE(testing::waitUntil(
      [&] { return logged().find("\n30 time step out of") != std::string::npos || run.ended(); }));
  run.signal(SIGSTOP);
  const std::string log = logged();
  const std::string console = run.console();
  run.signal(SIGCONT);
  EXPECT_TRUE(run.waitForExit().has_value());
  // The progress line before the last one in the log.
  const std::size_t last = log.rfind(" time step out of ");
  ASSERT_NE(last, std::string::npos);
  const int lastStep = std::stoi(log.substr(log.rfind('\n', last) + 1));
  const std::string previous = "\n" + std::to_string(lastStep - 1) + " time step out of 1440 completed.\n";
  EXPECT_NE(console.find(previous), std::string::npos)
      << "console stops at:\n" << console.substr(console.size() > 300 ? console.size() - 300 : 0);
}

// A log that cannot be written is said once, first; the run goes on without it.
TEST(Program, UnwritableLogIsSaidOnceAtTheStart) {
  TempFolder work;
  makeRunFolders(work.path());
  writeWholeFile(work.path() / "config.xml", configText("empty"));
  std::filesystem::create_directory(work.path() / "log.txt");
  const auto result = runProgram(work.path(), "config.xml");
  EXPECT_EQ(result.console, "Warning: log.txt cannot be written in " +
                                std::filesystem::canonical(work.path()).string() +
                                " (Is a directory): this run keeps no log, and a log.txt there is not this "
                                "run's.\n" +
                                kMissingFilesConsole + "\n\n" + kNoForcing + kKeyPrompt);
  EXPECT_EQ(result.exitStatus, 2);
}

}  // namespace
}  // namespace calvora
