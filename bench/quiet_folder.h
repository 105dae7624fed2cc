// A scratch working folder for the benchmarks: created under the system's temporary
// folder with an empty "out" result folder, made the working folder while the object
// lives (the run log goes there), the console muted; removed with everything in it.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>

namespace calvora::bench {

class QuietFolder {
 public:
  QuietFolder() : previous_(std::filesystem::current_path()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "calvora-bench-XXXXXX").string();
    folder_ = mkdtemp(pattern.data());
    std::filesystem::create_directory(folder_ / "out");
    std::filesystem::current_path(folder_);
    console_ = std::cout.rdbuf(sink_.rdbuf());
  }
  ~QuietFolder() {
    std::cout.rdbuf(console_);
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(folder_);
  }
  QuietFolder(const QuietFolder&) = delete;
  QuietFolder& operator=(const QuietFolder&) = delete;
  const std::filesystem::path& path() const { return folder_; }
  void clearConsole() { sink_.str(std::string()); }

 private:
  std::filesystem::path previous_, folder_;
  std::ostringstream sink_;
  std::streambuf* console_ = nullptr;
};

}  // namespace calvora::bench
