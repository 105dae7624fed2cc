// A test fixture that runs each test in a fresh temporary working folder, where the
// program's run log "log.txt" is written, and restores the previous folder afterwards.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/program_run.h"

namespace calvora::testing {

class WorkingFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(work_.path());
  }
  void TearDown() override { std::filesystem::current_path(previous_); }
  std::string log() const { return readWholeFile(work_.path() / "log.txt"); }
  std::string folder() const { return work_.path().string(); }

  TempFolder work_;
  std::filesystem::path previous_;
};

}  // namespace calvora::testing
