// A test fixture for the readers: a temporary working folder (which receives
// "log.txt"), fixture files written into it, and the console text captured.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>

#include "support/program_run.h"

namespace calvora::testing {

class ReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousFolder_ = std::filesystem::current_path();
    std::filesystem::current_path(work_.path());
    previousConsole_ = std::cout.rdbuf(console_.rdbuf());
  }
  void TearDown() override {
    std::cout.rdbuf(previousConsole_);
    std::filesystem::current_path(previousFolder_);
  }

  // Writes a fixture file into the working folder and returns its path.
  std::string fixture(const std::string& name, const std::string& content) {
    writeWholeFile(work_.path() / name, content);
    return (work_.path() / name).string();
  }
  std::string missing(const std::string& name) const { return (work_.path() / "absent" / name).string(); }
  std::string console() const { return console_.str(); }
  std::string log() const { return readWholeFile(work_.path() / "log.txt"); }
  const std::filesystem::path& folder() const { return work_.path(); }

 private:
  TempFolder work_;
  std::filesystem::path previousFolder_;
  std::ostringstream console_;
  std::streambuf* previousConsole_ = nullptr;
};

}  // namespace calvora::testing
