// Starts the built calvora program as a child process that the test can watch while it
// runs: its standard input can be a pipe held open by the test, its file-size limit can
// be set, and the test can signal it. Every wait is bounded by a deadline.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/program_run.h"

namespace calvora::testing {

struct ProcessOptions {
  std::vector<std::string> arguments{};
  bool inputHeldOpen = false;        // standard input a pipe that delivers nothing until closed
  bool inputTerminal = false;        // standard input a pseudo-terminal; type() writes to it
  std::string inputText = "\n";      // otherwise what standard input holds
  std::string consoleFile = "console.txt";  // in the working folder: standard output and error
  long fileSizeLimit = -1;           // bytes; -1 leaves the limit as it is
  int ignoredSignal = 0;             // a signal the program inherits as ignored (as under nohup)
};

// Polls condition every millisecond until it holds or timeout passes; returns whether it held.
template <class Condition>
bool waitUntil(Condition condition, std::chrono::milliseconds timeout = std::chrono::seconds(60)) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    const timespec pause{0, 1000000};
    nanosleep(&pause, nullptr);
  }
  return true;
}

// Whether process pid holds a flock() lock on the file at path (read from /proc/locks,
// where the device numbers are hexadecimal): a look that does not touch the lock.
inline bool holdsFileLock(pid_t pid, const std::filesystem::path& path) {
  struct stat file {};
  if (stat(path.c_str(), &file) != 0) return false;
  char where[64];
  std::snprintf(where, sizeof where, " %d %02x:%02x:%llu ", static_cast<int>(pid), major(file.st_dev),
                minor(file.st_dev), static_cast<unsigned long long>(file.st_ino));
  return readWholeFile("/proc/locks").find(where) != std::string::npos;
}

class ProgramProcess {
 public:
  ProgramProcess(const std::filesystem::path& workFolder, const ProcessOptions& options)
      : workFolder_(workFolder), consoleFile_(options.consoleFile) {
    const std::string inputPath = (workFolder / (options.consoleFile + ".stdin")).string();
    if (!options.inputHeldOpen) writeWholeFile(inputPath, options.inputText);
    int input[2] = {-1, -1};
    if (options.inputHeldOpen && pipe(input) != 0) return;
    std::string terminalPath;
    if (options.inputTerminal) {
      terminal_ = posix_openpt(O_RDWR | O_NOCTTY);
      if (terminal_ < 0 || grantpt(terminal_) != 0 || unlockpt(terminal_) != 0) return;
      terminalPath = ptsname(terminal_);
    }
    std::vector<std::string> words{CALVORA_EXE};
    words.insert(words.end(), options.arguments.begin(), options.arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    const std::string folder = workFolder.string();
    const std::string console = (workFolder / options.consoleFile).string();
    pid_ = fork();
    if (pid_ == 0) {  // only async-signal-safe calls between fork and exec
      if (chdir(folder.c_str()) != 0) _exit(127);
      const int in = options.inputHeldOpen   ? input[0]
                     : options.inputTerminal ? open(terminalPath.c_str(), O_RDWR | O_NOCTTY)
                                             : open(inputPath.c_str(), O_RDONLY);
      const int out = open(console.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
      if (in < 0 || out < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(out, 2) < 0) _exit(127);
      if (options.inputHeldOpen) close(input[1]);
      if (options.fileSizeLimit >= 0) {
        const rlimit limit{static_cast<rlim_t>(options.fileSizeLimit), static_cast<rlim_t>(options.fileSizeLimit)};
        setrlimit(RLIMIT_FSIZE, &limit);
      }
      if (options.ignoredSignal != 0) ::signal(options.ignoredSignal, SIG_IGN);
      execv(argv[0], argv.data());
      _exit(127);
    }
    if (options.inputHeldOpen) {
      close(input[0]);
      inputWriteEnd_ = input[1];
    }
  }
  ~ProgramProcess() {
    closeInput();
    if (terminal_ >= 0) close(terminal_);
    if (pid_ > 0 && !exitStatus_) {
      kill(pid_, SIGKILL);
      int status = 0;
      waitpid(pid_, &status, 0);
    }
  }
  ProgramProcess(const ProgramProcess&) = delete;
  ProgramProcess& operator=(const ProgramProcess&) = delete;

  pid_t pid() const { return pid_; }
  void closeInput() {
    if (inputWriteEnd_ >= 0) close(inputWriteEnd_);
    inputWriteEnd_ = -1;
  }
  void signal(int signalNumber) { kill(pid_, signalNumber); }
  // Types text at the pseudo-terminal of standard input.
  void type(const std::string& text) {
    [[maybe_unused]] const ssize_t written = write(terminal_, text.data(), text.size());
  }
  bool started() const { return pid_ > 0; }

  // True once the process has ended (its status is then kept).
  bool ended() {
    if (exitStatus_) return true;
    int status = 0;
    if (pid_ <= 0 || waitpid(pid_, &status, WNOHANG) != pid_) return false;
    exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    return true;
  }
  // The exit status, minus the signal number for a death by signal; nullopt when the
  // process is still running after timeout.
  std::optional<int> waitForExit(std::chrono::milliseconds timeout = std::chrono::seconds(120)) {
    if (!waitUntil([&] { return ended(); }, timeout)) return std::nullopt;
    return exitStatus_;
  }
  std::string console() const { return readWholeFile(workFolder_ / consoleFile_); }

 private:
  std::filesystem::path workFolder_;
  std::string consoleFile_;
  pid_t pid_ = -1;
  int inputWriteEnd_ = -1;
  int terminal_ = -1;
  std::optional<int> exitStatus_;
};

}  // namespace calvora::testing
