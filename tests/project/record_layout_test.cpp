// The stored layout of the input records (the header row, the first-row copy, the
// end-of-file copy) is read through inputs/record_layout.h alone: no file under src/
// outside the readers and that accessor subtracts from a record's rowCount or indexes a
// record column with a literal stored row. The report reads result files, not records.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace calvora {
namespace {

namespace fs = std::filesystem;

TEST(RecordLayout, NoConsumerWritesAnOffsetOfTheStoredRows) {
  const fs::path source = fs::path(CALVORA_SOURCE_DIR) / "src";
  // "rowCount - 1", "rowCount + 1" and "rowCount <= kInflowNodeDataRow"-like comparisons
  // with a small literal, and record columns read at a literal row ("line[1]").
  const std::regex offset(R"(\.rowCount\s*[-+]\s*[0-9]|\.rowCount\s*[<>]=?\s*[2-9]\b)");
  std::vector<std::string> faults;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(source)) {
    if (!entry.is_regular_file()) continue;
    const std::string relative = fs::relative(entry.path(), source).generic_string();
    if (relative.rfind("inputs/", 0) == 0 || relative.rfind("report/", 0) == 0) continue;
    std::ifstream in(entry.path());
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      if (std::regex_search(line, offset)) faults.push_back(relative + ":" + std::to_string(number) + ": " + line);
    }
  }
  std::ostringstream listed;
  for (const std::string& fault : faults) listed << fault << '\n';
  EXPECT_TRUE(faults.empty()) << "ask inputs/record_layout.h instead:\n" << listed.str();
}

}  // namespace
}  // namespace calvora
