/*
 * Writes through the run log functions in a temporary folder, then compares the whole log.txt with
 * the expected text. A start has to come first for the separator to appear, since appending alone
 * writes none.
 */
#include "base/run_log.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/program_run.h"
#include "support/working_folder.h"

namespace calvora {
namespace {

using testing::readWholeFile;

using RunLogTest = testing::WorkingFolderTest;

const std::string kSeparator = std::string(79, '=') + "\n";

TEST_F(RunLogTest, LineAndTextForms) {
  startRunLog();
  appendLogLine("one");
  appendLogLine("two\n");
  appendLogText("three ");
  appendLogText("four\n");
  appendLogText("unterminated");
  // appendLogLine ends its text with a newline even when it has one, so "two\n" leaves a blank
  // line; appendLogText adds nothing, so "three " and "four\n" join.
  EXPECT_EQ(log(), kSeparator + "one\ntwo\n\nthree four\nunterminated");
}

TEST_F(RunLogTest, StartEmptiesAnEarlierLog) {
  startRunLog();
  appendLogLine("first run");
  startRunLog();
  appendLogLine("second run");
  EXPECT_EQ(log(), kSeparator + "second run\n");
}

TEST_F(RunLogTest, DeletedLogIsRecreatedWithoutSeparator) {
  startRunLog();
  std::filesystem::remove(work_.path() / "log.txt");
  appendLogLine("after");
  EXPECT_EQ(log(), "after\n");
}

TEST_F(RunLogTest, UnopenableLogLosesMessagesSilently) {
  std::filesystem::create_directory(work_.path() / "log.txt");  // a folder cannot be opened as a file
  startRunLog();
  appendLogLine("lost");
  EXPECT_TRUE(std::filesystem::is_directory(work_.path() / "log.txt"));
}

}  // namespace
}  // namespace calvora
