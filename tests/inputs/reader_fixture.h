// A test fixture for the readers: a temporary folder for the fixture files, and a
// recording reporter that receives what the readers write to the console and the log.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/program_run.h"
#include "support/recording_reporter.h"

namespace calvora::testing {

class ReaderTest : public ::testing::Test {
 protected:
  // Writes a fixture file into the temporary folder and returns its path.
  std::string fixture(const std::string& name, const std::string& content) {
    writeWholeFile(work_.path() / name, content);
    return (work_.path() / name).string();
  }
  std::string missing(const std::string& name) const { return (work_.path() / "absent" / name).string(); }
  RecordingReporter& reporter() { return reporter_; }
  const std::string& console() const { return reporter_.consoleText; }
  const std::string& log() const { return reporter_.logContents; }
  const std::filesystem::path& folder() const { return work_.path(); }

 private:
  TempFolder work_;
  RecordingReporter reporter_;
};

}  // namespace calvora::testing
