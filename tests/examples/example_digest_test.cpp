// The bundled example reach, run with each of its four configurations: every digit the
// program writes to the result files is pinned by a digest stored beside the example.
// A change of a result is then a deliberate act: run the test with
// CALVORA_UPDATE_DIGESTS=1 to rewrite examples/expected_digests.txt, and say why in the
// commit message.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "base/result_catalogue.h"
#include "support/program_run.h"

namespace calvora {
namespace {

namespace fs = std::filesystem;
using testing::readWholeFile;
using testing::runProgram;
using testing::TempFolder;

const fs::path kExamples = fs::path(CALVORA_SOURCE_DIR) / "examples";
const fs::path kDigestFile = kExamples / "expected_digests.txt";

// 64-bit FNV-1a of the bytes, as 16 hex digits.
std::string digest(const std::string& bytes) {
  uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : bytes) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

struct ExampleRun {
  std::string config;
  std::string outputFolder;
  std::vector<std::string> files;
};

// The files of a methodology's catalogue.
std::vector<std::string> cataloguedFiles(int methodology) {
  std::vector<std::string> files;
  for (const ResultFileEntry& entry : resultCatalogueOf(methodology)) files.push_back(resultFileName(entry.name));
  return files;
}

const std::vector<ExampleRun> kRuns = {
    {"config.xml", "out", cataloguedFiles(1)},
    {"config_explicit.xml", "out_explicit", cataloguedFiles(2)},
    {"config_rk.xml", "out_rk", cataloguedFiles(3)},
    {"config_physical.xml", "out_physical", cataloguedFiles(4)},
};

// "config output/file digest size" lines of the stored digests.
std::map<std::string, std::string> storedDigests() {
  std::map<std::string, std::string> digests;
  std::ifstream in(kDigestFile);
  std::string config, file, hash, size;
  while (in >> config >> file >> hash >> size) digests[config + " " + file] = hash + " " + size;
  return digests;
}

// Runs one configuration in a copy of the example folder; returns "digest size" per file.
std::map<std::string, std::string> runExample(const ExampleRun& run, std::string& console) {
  TempFolder work;
  for (const auto& entry : fs::directory_iterator(kExamples)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_directory() && name.rfind("in", 0) == 0)
      fs::copy(entry.path(), work.path() / name, fs::copy_options::recursive);
    else if (entry.is_regular_file() && entry.path().extension() == ".xml")
      fs::copy(entry.path(), work.path() / name);
  }
  fs::create_directory(work.path() / run.outputFolder);
  const auto result = runProgram(work.path(), run.config);
  console = result.console;
  // A completed run: 1 for the legacy schemes, 0 for the physical scheme.
  EXPECT_EQ(result.exitStatus, run.config == "config_physical.xml" ? 0 : 1) << run.config;
  EXPECT_NE(result.log.find("End of Simulation..."), std::string::npos) << run.config;
  EXPECT_EQ(result.console.find("not stable"), std::string::npos) << run.config;
  // The run writes the files of its catalogue and no other.
  std::vector<std::string> written;
  for (const auto& entry : fs::directory_iterator(work.path() / run.outputFolder)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("2D_", 0) == 0) written.push_back(name);
  }
  std::vector<std::string> expected = run.files;
  std::sort(written.begin(), written.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(written, expected) << run.config;
  std::map<std::string, std::string> digests;
  for (const std::string& file : run.files) {
    const std::string bytes = readWholeFile(work.path() / run.outputFolder / file);
    EXPECT_FALSE(bytes.empty()) << run.config << " " << file;
    EXPECT_EQ(bytes.find("nan"), std::string::npos) << run.config << " " << file;
    digests[run.config + " " + run.outputFolder + "/" + file] =
        digest(bytes) + " " + std::to_string(bytes.size());
  }
  return digests;
}

TEST(ExampleReach, ResultFilesMatchTheStoredDigests) {
  const bool update = std::getenv("CALVORA_UPDATE_DIGESTS") != nullptr;
  const auto stored = storedDigests();
  std::ostringstream rewritten;
  for (const ExampleRun& run : kRuns) {
    std::string console;
    for (const auto& [key, value] : runExample(run, console)) {
      rewritten << key << " " << value << "\n";
      if (update) continue;
      const auto it = stored.find(key);
      ASSERT_NE(it, stored.end()) << "no stored digest for " << key;
      EXPECT_EQ(value, it->second) << key;
    }
  }
  if (update) {
    std::ofstream(kDigestFile) << rewritten.str();
    GTEST_SKIP() << "digests rewritten in " << kDigestFile;
  }
}

}  // namespace
}  // namespace calvora
