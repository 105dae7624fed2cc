// How a run ends on SIGTERM, SIGINT or SIGHUP: the handler removes the result files being
// written (each registered under its temporary name), appends "Simulation could not be run. "
// and the signal to log.txt, prints the same on the console and ends with status 2.
// Only async-signal-safe calls run in the handler: unlink, open, write, _exit. A signal
// after the run has ended (at the key-press prompt) ends the process quietly with the
// status the run had earned. SIGXFSZ is ignored, so an exceeded file-size limit fails
// the write like a full disk instead of killing the process with the file half written.
#pragma once

#include <string>

namespace calvora {

// Installs the handlers. A signal that the process inherited as ignored (SIGINT of a
// background job, SIGHUP under nohup) stays ignored. Call once, before the first file.
void installTerminationHandlers();

// From now on the handler appends its message to log.txt: call once the log is this
// run's (locked and started).
void reportTerminationInRunLog();

// After the run has ended: a signal ends the process with this status and no message.
void endQuietlyOnTermination(int exitStatus);

// While alive, a termination removes the file at this path (the temporary name of a
// result file). Up to four paths are registered at once (a result file, the daily summary
// and the NetCDF file are written together); a path too long for any file system, or one
// beyond the four, is not registered.
class RemovedOnTermination {
 public:
  explicit RemovedOnTermination(const std::string& path);
  ~RemovedOnTermination();
  RemovedOnTermination(const RemovedOnTermination&) = delete;
  RemovedOnTermination& operator=(const RemovedOnTermination&) = delete;

 private:
  int slot_ = -1;  // the handler's slot holding the path; -1: not registered
};

}  // namespace calvora
