/*
 * Refuses a run whose folders cannot be used, by throwing InputError with the folder and its place
 * in the configuration. The input folder is tested first, so when both are bad the message is
 * about the input folder.
 */
#include "inputs/run_folders.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "base/input_error.h"
#include "base/result_file.h"
#include "markup/config_attributes.h"

namespace calvora {

namespace {

// The readers and the result files join the folder text and the file name with "/",
// so the folder they use is the text followed by "/" (an empty text is the root).
bool isFolder(const std::string& folder) {
  // The error_code overload returns false on a failed lookup instead of throwing, so a path that
  // cannot be examined is reported as a folder that does not exist.
  std::error_code error;
  return std::filesystem::is_directory(folder + "/", error);
}

void checkInputFolder(const std::string& folder) {
  if (isFolder(folder)) return;
  throw InputError("The input folder \"" + folder +
                   "\" (" + elementPositionWords(Setting::inputFolder) + ") does not exist; none of the ten input files can be read. "
                   "Check the folder name (relative folders start at the working folder).");
}

void checkOutputFolder(const std::string& folder) {
  if (!isFolder(folder)) {
    throw InputError("The output folder \"" + folder +
                     "\" (" + elementPositionWords(Setting::outputFolder) + ") does not exist; create it before the run (relative "
                     "folders start at the working folder).");
  }
  const std::string probe = joinPath(folder, ".calvora-write-probe-" + std::to_string(getpid()));
  // Mode "x" makes fopen fail if the name is already taken, so the probe never truncates a file
  // that is there; the process id keeps runs at the same time from sharing a name.
  std::FILE* file = std::fopen(probe.c_str(), "wx");
  if (file == nullptr) {
    // The reason is copied before the message is built, because later calls may change errno.
    const std::string reason = std::strerror(errno);
    throw InputError("No file can be created in the output folder \"" + folder + "\" (" + elementPositionWords(Setting::outputFolder) + "): " +
                     reason + "; the result files could not be written.");
  }
  std::fclose(file);
  std::remove(probe.c_str());
}

}  // namespace

void checkRunFolders(const ConfigFile& config) {
  checkInputFolder(config.inputFolder());
  checkOutputFolder(config.outputFolder());
}

}  // namespace calvora
