// Fuzz target of the input readers: the bytes become the content of an input file,
// which every reader reads in turn. Console output is discarded; a refused terrain
// grid header is an expected outcome. The readers' warnings go to log.txt in the
// working folder, started afresh for every input (so it stays small) and removed when
// the process ends.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <streambuf>
#include <string>

#include "base/input_error.h"
#include "app/console_log_reporter.h"
#include "base/run_log.h"
#include "inputs/readers.h"

namespace {

class NullBuffer : public std::streambuf {
 protected:
  int overflow(int c) override { return c; }
  std::streamsize xsputn(const char*, std::streamsize count) override { return count; }
};

// The one temporary file every input is written to, removed when the process ends.
class FixtureFile {
 public:
  FixtureFile() {
    char pattern[] = "/tmp/calvora-inputs-fuzz-XXXXXX";
    const int descriptor = mkstemp(pattern);
    if (descriptor < 0) std::abort();
    close(descriptor);
    path_ = pattern;
  }
  ~FixtureFile() { std::remove(path_.c_str()); }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

void readWithEveryReader(const std::string& path, double nodeCount, int32_t startDate, int32_t endDate,
                         int32_t timeStepCount) {
  using namespace calvora;
  ConsoleLogReporter reporter;  // console discarded, warnings to log.txt
  readSolarRadiationFileAt(path, startDate, endDate, reporter);
  readWeatherFileAt(path, startDate, endDate, reporter);
  try {
    readDemFileAt(path, reporter);
  } catch (const InputError&) {
  }
  readShadingFileAt(path, nodeCount, reporter);
  readMorphologyFileAt(path, nodeCount, reporter);
  readTimeFileAt(path, timeStepCount, reporter);
  readGroundwaterFileAt(path, nodeCount, reporter);
  readBedFileAt(path, nodeCount, reporter);
  readShadingPercentFileAt(path, nodeCount, reporter);
  readInflowFileAt(path, nodeCount, reporter);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static NullBuffer discard;
  std::cout.rdbuf(&discard);

  static const FixtureFile fixture;
  static const struct LogRemover {
    ~LogRemover() { std::remove("log.txt"); }
  } logRemover;
  calvora::startRunLog();
  const std::string& path = fixture.path();
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) std::abort();
  if (size > 0) std::fwrite(data, 1, size, file);
  std::fclose(file);

  // Settings of an ordinary run, then settings that keep every line.
  readWithEveryReader(path, 100.5, 20160704, 20160705, 24);
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  readWithEveryReader(path, std::numeric_limits<double>::infinity(), kMin, kMax, kMax);
  return 0;
}
