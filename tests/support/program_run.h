// Runs the built calvora program in a fresh temporary working folder and collects
// what a user sees: console text, "log.txt" and the exit status.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace calvora::testing {

struct ProgramResult {
  std::string console;
  std::string log;
  int exitStatus = -1;
};

inline std::string readWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void writeWholeFile(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out << text;
}

// A temporary folder removed at the end of the test.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "calvora-test-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

inline std::string shellQuote(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) {
    if (c == '\'')
      quoted += "'\\''";
    else
      quoted += c;
  }
  return quoted + "'";
}

// Runs calvora with the given argument text (already quoted as needed) in workFolder,
// feeding stdinText on standard input.
inline ProgramResult runProgram(const std::filesystem::path& workFolder, const std::string& arguments,
                                const std::string& stdinText = "\n") {
  writeWholeFile(workFolder / "stdin.txt", stdinText);
  const std::string command = "cd " + shellQuote(workFolder.string()) + " && " +
                              shellQuote(CALVORA_EXE) + " " + arguments +
                              " < stdin.txt > console.txt 2>&1";
  ProgramResult result;
  int status = std::system(command.c_str());
  result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.console = readWholeFile(workFolder / "console.txt");
  result.log = readWholeFile(workFolder / "log.txt");
  return result;
}

}  // namespace calvora::testing
