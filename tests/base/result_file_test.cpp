/*
 * Writes small matrices through writeResultFile into a temporary folder, then compares the CSV
 * text, the matrix as the call left it, and the text sent to log and console. Failures are
 * provoked by an absent folder, a file-size limit and a directory that occupies the result name;
 * the expected message then carries the path and the system's reason. The full-disk case is
 * repeated on the whole program in a process of its own, where several files fail in one run and
 * the log must end with a summary of them.
 */
#include "base/result_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "base/input_error.h"
#include "support/program_process.h"
#include "support/program_run.h"
#include "support/recording_reporter.h"

namespace calvora {
namespace {

using testing::readWholeFile;

// Each test writes into a fresh folder and records the writer's messages.
class ResultFileTest : public ::testing::Test {
 protected:
  std::string folder() const { return work_.path().string(); }

  testing::TempFolder work_;
  testing::RecordingReporter reporter;
};

TEST_F(ResultFileTest, PadsAndCutsToTheRequestedSize) {
  struct Case {
    int32_t rows, columns;
    Matrix matrix;
    std::string text;
  };
  // In the first case row one has two values for three columns and gains a 0, while row two has
  // four and loses the 7.0. Numbers carry six significant digits, so 123456789 becomes
  // 1.23457e+08. A comma follows each value, the last one too, so zero columns leave bare line
  // ends and zero rows leave no text.
  const Case cases[] = {
      {2, 3, {{1.0, 2.5}, {1.0 / 3.0, -1e-07, 123456789.0, 7.0}}, "1,2.5,0,\n0.333333,-1e-07,1.23457e+08,\n"},
      {3, 1, {{4.0}}, "4,\n0,\n0,\n"},
      {1, 2, {{1.0, 2.0}, {3.0, 4.0}}, "1,2,\n"},
      {0, 5, {{1.0}}, ""},
      {2, 0, {{1.0}, {2.0}}, "\n\n"},
  };
  for (const Case& c : cases) {
    // The call resizes the matrix it is given, so it gets a copy and the const table stays intact.
    Matrix matrix = c.matrix;
    writeResultFile(c.rows, c.columns, matrix, "Temperature", folder(), reporter);
    // The cases share one result name, so each call must replace the preceding file whole;
    // leftover text would fail the comparison.
    EXPECT_EQ(readWholeFile(work_.path() / "2D_Temperature.csv"), c.text);
    ASSERT_EQ(matrix.size(), static_cast<std::size_t>(c.rows));
    for (const Series& row : matrix) EXPECT_EQ(row.size(), static_cast<std::size_t>(c.columns));
  }
  EXPECT_EQ(reporter.logContents.find("Cannot"), std::string::npos);
  EXPECT_EQ(reporter.consoleText, "");
}

// The finished file is a log line only; the console is flushed before the writing.
TEST_F(ResultFileTest, QuotesAreRemovedFromTheFolderAndTheFileIsLogged) {
  Matrix matrix{{1.0}};
  writeResultFile(1, 1, matrix, "EnergyFlux", "\"" + folder() + "\"", reporter);
  const std::string path = folder() + "/2D_EnergyFlux.csv";
  EXPECT_EQ(readWholeFile(path), "1,\n");
  EXPECT_EQ(reporter.logContents, "Finished Writing Output file: " + path + "\n");
  EXPECT_EQ(reporter.consoleText, "");
  EXPECT_EQ(reporter.flushes, 1);
}

TEST_F(ResultFileTest, MissingFolderIsReportedAndMatrixKept) {
  Matrix matrix{{1.0, 2.0}};
  EXPECT_FALSE(writeResultFile(3, 3, matrix, "Hourly_Temperature", folder() + "/absent", reporter));
  const std::string said =
      "Cannot write the output file: " + folder() + "/absent/2D_Hourly_Temperature.csv (No such file or directory)\n";
  EXPECT_EQ(reporter.consoleText, said);
  EXPECT_EQ(reporter.logContents, said);
  EXPECT_EQ(reporter.flushes, 1);
  // The call asked for 3 x 3 from a 1 x 2 matrix, so padding done before the file could be opened
  // would show here.
  EXPECT_EQ(matrix, (Matrix{{1.0, 2.0}}));
  EXPECT_FALSE(std::filesystem::exists(folder() + "/absent"));
}

// A full disk, made by a file-size limit: the write fails part-way.
class FileSizeLimit {
 public:
  // Writing past RLIMIT_FSIZE raises SIGXFSZ, which by default ends the process. With the signal
  // ignored, the write fails with EFBIG instead, the "File too large" of the expected messages.
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &previous_);
    previousSignal_ = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit is lowered. An unprivileged process cannot raise a hard limit again, so
    // lowering that one would make the destructor's restore fail.
    const rlimit limit{bytes, previous_.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  // The limit goes back before the signal handling, so the low limit is not in force while SIGXFSZ
  // is fatal again.
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previousSignal_);
  }

 private:
  rlimit previous_{};
  void (*previousSignal_)(int) = nullptr;
};

TEST_F(ResultFileTest, FailedWriteIsNotReportedAsFinished) {
  testing::writeWholeFile(work_.path() / "2D_Temperature.csv", "earlier run,\n");
  // Each value is written as "0.333333,", 9 bytes, so the file needs about 90,000 bytes against a
  // limit of 16,384.
  Matrix matrix(10, Series(1000, 1.0 / 3.0));
  {
    // The limit holds for the whole process, so this block lifts it before the checks run. The
    // object needs its name: an unnamed temporary would be destroyed at the end of its own
    // statement.
    const FileSizeLimit full(16 * 1024);
    EXPECT_FALSE(writeResultFile(10, 1000, matrix, "Temperature", folder(), reporter));
  }
  EXPECT_EQ(reporter.consoleText, "Cannot write the output file: " + folder() + "/2D_Temperature.csv (File too large)\n");
  EXPECT_EQ(reporter.logContents, reporter.consoleText);
  EXPECT_EQ(readWholeFile(work_.path() / "2D_Temperature.csv"), "earlier run,\n");
  EXPECT_FALSE(std::filesystem::exists(work_.path() / "2D_Temperature.csv.tmp"));
}

// A result name that cannot be replaced (here a folder) is reported and leaves no
// temporary file.
TEST_F(ResultFileTest, UnreplaceableNameLeavesNoTemporaryFile) {
  // A regular file cannot be renamed onto a directory, so here the data can be written in full and
  // the failure comes only when the result name is taken.
  std::filesystem::create_directory(work_.path() / "2D_Temperature.csv");
  Matrix matrix{{1.0}};
  EXPECT_FALSE(writeResultFile(1, 1, matrix, "Temperature", folder(), reporter));
  EXPECT_EQ(reporter.consoleText, "Cannot write the output file: " + folder() + "/2D_Temperature.csv (Is a directory)\n");
  EXPECT_EQ(reporter.logContents, reporter.consoleText);
  EXPECT_TRUE(std::filesystem::is_directory(work_.path() / "2D_Temperature.csv"));
  EXPECT_FALSE(std::filesystem::exists(work_.path() / "2D_Temperature.csv.tmp"));
}

// The same through the program, whose result files outgrow the space left: the earlier
// run's files stay as they were and nothing of the new ones is left.
TEST(ResultFileRun, FullDiskLeavesTheEarlierFilesAndNoPartOfTheNewOnes) {
  namespace fs = std::filesystem;
  const fs::path examples = fs::path(CALVORA_SOURCE_DIR) / "examples";
  testing::TempFolder work;
  fs::copy(examples / "in", work.path() / "in", fs::copy_options::recursive);
  fs::copy(examples / "config.xml", work.path() / "config.xml");
  const char* names[] = {"2D_Temperature.csv", "2D_EnergyFlux.csv"};
  for (const char* name : names) testing::writeWholeFile(work.path() / "out" / name, "earlier run,\n");

  testing::ProcessOptions options{{"config.xml"}};
  // That is 48,000 values of at least two bytes each, a digit and a comma, so 96,000 bytes or more
  // against 65,536.
  options.fileSizeLimit = 64 * 1024;  // the log fits, each result file of 2000 x 24 values does not
  testing::ProgramProcess run(work.path(), options);
  ASSERT_TRUE(run.waitForExit().has_value());
  const std::string log = readWholeFile(work.path() / "log.txt");
  for (const char* name : names) {
    EXPECT_EQ(readWholeFile(work.path() / "out" / name), "earlier run,\n") << name;
    EXPECT_FALSE(fs::exists(work.path() / "out" / (std::string(name) + ".tmp")));
    EXPECT_NE(log.find(std::string("Cannot write the output file: out/") + name + " (File too large)\n"),
              std::string::npos)
        << log;
  }
  EXPECT_EQ(log.find("Finished Writing Output file"), std::string::npos);
  const std::string ending =
      "The run ends without all its result files: out/2D_Temperature.csv (File too large); out/2D_EnergyFlux.csv "
      "(File too large) could not be written. Written: none. A result file not written keeps what was there "
      "before.\n";
  // Stops the test on a short log; the unsigned subtraction below would wrap and substr would
  // throw.
  ASSERT_GE(log.size(), ending.size());
  EXPECT_EQ(log.substr(log.size() - ending.size()), ending);
}

// Each count is negative once while the other is valid, so one check cannot stand in for the
// other. The refusal is an exception rather than a false return, and it comes before a file
// appears.
TEST_F(ResultFileTest, NegativeCountsAreRefused) {
  Matrix matrix;
  EXPECT_THROW(writeResultFile(-1, 2, matrix, "Temperature", folder(), reporter), InputError);
  EXPECT_THROW(writeResultFile(2, -1, matrix, "Temperature", folder(), reporter), InputError);
  EXPECT_FALSE(std::filesystem::exists(work_.path() / "2D_Temperature.csv"));
}

}  // namespace
}  // namespace calvora
