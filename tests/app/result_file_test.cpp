/*
 * Runs writeResultFile on small matrices in a working folder and compares the file, the log and
 * the matrix afterwards. A successful write brings the caller's matrix to the requested size and
 * logs the path; a failed one prints a short line on the console and logs the same line with the
 * path. Negative sizes throw instead.
 */
#include "app/result_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "model/input_error.h"
#include "support/program_run.h"
#include "support/working_folder.h"

namespace calvora {
namespace {

using testing::readWholeFile;

using ResultFileTest = testing::WorkingFolderTest;

TEST_F(ResultFileTest, PadsAndCutsToTheRequestedSize) {
  struct Case {
    int32_t rows, columns;
    Matrix matrix;
    std::string text;
  };
  // In the first case the short row gains a 0 and the four-value row loses its 7. Each value is
  // followed by a comma, the last one too. Zero rows give an empty file, while zero columns still
  // give one line break per row.
  const Case cases[] = {
      {2, 3, {{1.0, 2.5}, {1.0 / 3.0, -1e-07, 123456789.0, 7.0}}, "1,2.5,0,\n0.333333,-1e-07,1.23457e+08,\n"},
      {3, 1, {{4.0}}, "4,\n0,\n0,\n"},
      {1, 2, {{1.0, 2.0}, {3.0, 4.0}}, "1,2,\n"},
      {0, 5, {{1.0}}, ""},
      {2, 0, {{1.0}, {2.0}}, "\n\n"},
  };
  for (const Case& c : cases) {
    // The writer resizes the matrix it is given, so each case passes a copy of the const table
    // entry.
    Matrix matrix = c.matrix;
    writeResultFile(c.rows, c.columns, matrix, "Temperature", folder());
    EXPECT_EQ(readWholeFile(work_.path() / "2D_Temperature.csv"), c.text);
    ASSERT_EQ(matrix.size(), static_cast<std::size_t>(c.rows));
    for (const Series& row : matrix) EXPECT_EQ(row.size(), static_cast<std::size_t>(c.columns));
  }
  EXPECT_EQ(log().find("Cannot"), std::string::npos);
}

TEST_F(ResultFileTest, QuotesAreRemovedFromTheFolderAndTheFileIsLogged) {
  Matrix matrix{{1.0}};
  writeResultFile(1, 1, matrix, "EnergyFlux", "\"" + folder() + "\"");
  const std::string path = folder() + "/2D_EnergyFlux.csv";
  EXPECT_EQ(readWholeFile(path), "1,\n");
  EXPECT_EQ(log(), "Finished Writing Output file: " + path + "\n");
}

TEST_F(ResultFileTest, MissingFolderIsReportedAndMatrixKept) {
  Matrix matrix{{1.0, 2.0}};
  ::testing::internal::CaptureStdout();
  // Asking for 3 by 3 shows that a failed open leaves the matrix at its 1 by 2 size, without
  // padding.
  writeResultFile(3, 3, matrix, "Hourly_Temperature", folder() + "/absent");
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Cannot write the output file\n");
  EXPECT_EQ(log(), "Cannot write the output file: " + folder() + "/absent/2D_Hourly_Temperature.csv\n");
  EXPECT_EQ(matrix, (Matrix{{1.0, 2.0}}));
  EXPECT_FALSE(std::filesystem::exists(folder() + "/absent"));
}

TEST_F(ResultFileTest, FailedWriteIsNotReportedAsFinished) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this machine";
  // On Linux /dev/full opens normally but fails each write as if the disk were full. The link
  // therefore gets the writer past opening, and the error has to be noticed while writing or
  // flushing.
  std::filesystem::create_symlink("/dev/full", work_.path() / "2D_Temperature.csv");
  Matrix matrix(10, Series(1000, 1.0 / 3.0));
  ::testing::internal::CaptureStdout();
  writeResultFile(10, 1000, matrix, "Temperature", folder());
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Cannot write the output file\n");
  EXPECT_EQ(log(), "Cannot write the output file: " + folder() + "/2D_Temperature.csv\n");
}

TEST_F(ResultFileTest, NegativeCountsAreRefused) {
  Matrix matrix;
  EXPECT_THROW(writeResultFile(-1, 2, matrix, "Temperature", folder()), InputError);
  EXPECT_THROW(writeResultFile(2, -1, matrix, "Temperature", folder()), InputError);
  // The refusal comes before the file is created, so a bad count leaves nothing behind.
  EXPECT_FALSE(std::filesystem::exists(work_.path() / "2D_Temperature.csv"));
}

}  // namespace
}  // namespace calvora
