#include "base/termination.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <csignal>
#include <cstring>

#include "base/write_all.h"

namespace calvora {

namespace {

constexpr int kHandledSignals[] = {SIGTERM, SIGINT, SIGHUP};

// Shared with the handler: the temporary files being written at once (a result file, the
// daily summary, the NetCDF file), one slot each. A slot is changed only while the handled
// signals are blocked, so the handler never sees a path half copied.
constexpr int kRemovedSlots = 4;
char gRemovedPath[kRemovedSlots][PATH_MAX];
volatile sig_atomic_t gRemovedPathUsed[kRemovedSlots] = {};
volatile sig_atomic_t gLogReady = 0;
volatile sig_atomic_t gQuietStatus = -1;  // -1: the run is still going on

// The handler's text, written whole (a failure leaves nothing to report it to).
void writeText(int fd, const char* text) { static_cast<void>(writeAll(fd, text, std::strlen(text))); }

const char* signalName(int signalNumber) {
  switch (signalNumber) {
    case SIGTERM: return "SIGTERM";
    case SIGINT: return "SIGINT";
    case SIGHUP: return "SIGHUP";
    default: return "a signal";
  }
}

void writeMessage(int fd, int signalNumber, int removed) {
  writeText(fd, "Simulation could not be run. The run was stopped by ");
  writeText(fd, signalName(signalNumber));
  writeText(fd, removed == 0   ? " before it completed."
                : removed == 1 ? " before it completed; the result file being written was removed."
                               : " before it completed; the result files being written were removed.");
}

extern "C" void onTermination(int signalNumber) {
  if (gQuietStatus >= 0) ::_exit(gQuietStatus);
  int removed = 0;
  for (int slot = 0; slot < kRemovedSlots; ++slot) {
    if (gRemovedPathUsed[slot] != 0 && ::unlink(gRemovedPath[slot]) == 0) ++removed;
  }
  if (gLogReady != 0) {
    const int log = ::open("log.txt", O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (log >= 0) {
      writeMessage(log, signalNumber, removed);
      ::close(log);
    }
  }
  // Console text still in the stream buffer is lost; the line starts afresh.
  writeText(STDOUT_FILENO, "\n");
  writeMessage(STDOUT_FILENO, signalNumber, removed);
  writeText(STDOUT_FILENO, "\n");
  ::_exit(2);
}

class HandledSignalsBlocked {
 public:
  HandledSignalsBlocked() {
    sigset_t blocked;
    sigemptyset(&blocked);
    for (int signalNumber : kHandledSignals) sigaddset(&blocked, signalNumber);
    pthread_sigmask(SIG_BLOCK, &blocked, &previous_);
  }
  // Restores the earlier mask instead of unblocking outright; a signal that arrived meanwhile
  // stayed pending and is delivered now.
  ~HandledSignalsBlocked() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }

 private:
  sigset_t previous_;
};

}  // namespace

void installTerminationHandlers() {
  for (int signalNumber : kHandledSignals) {
    struct sigaction inherited {};
    sigaction(signalNumber, nullptr, &inherited);
    if (inherited.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = onTermination;
    sigemptyset(&action.sa_mask);
    // Holds back the other handled signals while the handler runs, so a second one cannot cut into
    // the message.
    for (int other : kHandledSignals) sigaddset(&action.sa_mask, other);
    sigaction(signalNumber, &action, nullptr);
  }
  std::signal(SIGXFSZ, SIG_IGN);
}

void reportTerminationInRunLog() { gLogReady = 1; }

void endQuietlyOnTermination(int exitStatus) { gQuietStatus = exitStatus; }

RemovedOnTermination::RemovedOnTermination(const std::string& path) {
  if (path.size() >= sizeof gRemovedPath[0]) return;
  HandledSignalsBlocked blocked;
  for (int slot = 0; slot < kRemovedSlots; ++slot) {
    if (gRemovedPathUsed[slot] != 0) continue;
    std::memcpy(gRemovedPath[slot], path.c_str(), path.size() + 1);
    gRemovedPathUsed[slot] = 1;
    slot_ = slot;
    return;
  }
}

RemovedOnTermination::~RemovedOnTermination() {
  if (slot_ < 0) return;
  HandledSignalsBlocked blocked;
  gRemovedPathUsed[slot_] = 0;
}

}  // namespace calvora
