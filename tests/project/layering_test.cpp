// The layering of src/: CONTRIBUTING.md's table says, per folder, which folders of ours
// its files may include; every `#include "<folder>/..."` under src/ is checked against
// it. A folder's own files are always allowed; a folder without a row is a fault.
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace calvora {
namespace {

namespace fs = std::filesystem;

// folder -> the folders it may include, in the rows' order (a row names only earlier rows).
struct LayeringTable {
  // A key is present for each row whose folder name could be read, even if its set stays empty, so
  // a missing key means the folder has no row.
  std::map<std::string, std::set<std::string>> mayInclude;
  // Reading goes on after a fault, so one pass can gather several, in the order of the rows.
  std::vector<std::string> faults;
};

// The result is a view into the caller's characters and holds only as long as they do. Spaces and
// tabs are cut, but a carriage return stays.
std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  // Blank text has to leave here: substr with npos as its start would throw.
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// An empty result means that the line is no table row, which is how the reader finds the table's
// end. An empty cell still counts: "| a | |" gives "a" and "". The cells are views into the row's
// own buffer.
std::vector<std::string_view> cells(std::string_view row) {
  std::vector<std::string_view> result;
  row = trimmed(row);
  // The size test keeps a lone "|" from serving as both the opening and the closing bar, and keeps
  // size() - 2 from wrapping around.
  if (row.size() < 2 || row.front() != '|' || row.back() != '|') return result;
  row = row.substr(1, row.size() - 2);
  for (std::size_t bar; (bar = row.find('|')) != std::string_view::npos; row.remove_prefix(bar + 1)) {
    result.push_back(trimmed(row.substr(0, bar)));
  }
  // What follows the last inner bar is a cell too, so two inner bars make three cells.
  result.push_back(trimmed(row));
  return result;
}

// "`model/`" -> "model"; nullopt for anything else.
std::optional<std::string> folderName(std::string_view cell) {
  // Four characters are the least that can hold two backticks, a slash and a one-letter name.
  if (cell.size() < 4 || cell.front() != '`' || cell.substr(cell.size() - 2) != "/`") return std::nullopt;
  // Three characters go: for "`model/`", 8 long, the 5 from index 1 remain.
  const std::string_view name = cell.substr(1, cell.size() - 3);
  // A slash inside the name is refused here as well, so a nested path cannot pass as a folder.
  if (name.find_first_not_of("abcdefghijklmnopqrstuvwxyz_") != std::string_view::npos) return std::nullopt;
  return std::string(name);
}

// Reads the table whose header is "| folder | holds | may include |"; its may-include
// cells hold backticked folder names separated by commas and nothing else.
LayeringTable readLayeringTable(std::istream& text) {
  LayeringTable table;
  std::string line;
  // Cells are compared after trimming, so the header may be padded in any way; the lines before it
  // are skipped.
  while (std::getline(text, line) &&
         cells(line) != std::vector<std::string_view>{"folder", "holds", "may include"}) {
  }
  // The stream has failed only if the lines ran out before a header was found. A header on a last
  // line without a newline does not set the fail bit.
  if (!text) {
    table.faults.push_back("no table headed | folder | holds | may include |");
    return table;
  }
  std::getline(text, line);  // the |---| row
  while (std::getline(text, line)) {
    const std::vector<std::string_view> row = cells(line);
    // The first line that is not a row, such as a blank one, ends the table.
    if (row.empty()) break;
    const std::optional<std::string> folder = row.size() == 3 ? folderName(row[0]) : std::nullopt;
    if (!folder) {
      table.faults.push_back("row without a folder and three cells: " + line);
      continue;
    }
    // The entry is made before the list is read, so a folder with an empty list still has its row.
    // That is also why a folder naming itself needs its own test below: contains() would already
    // find it.
    std::set<std::string>& allowed = table.mayInclude[*folder];
    std::string_view list = row[2];
    while (!list.empty()) {
      const std::size_t comma = list.find(',');
      const std::optional<std::string> name = folderName(trimmed(list.substr(0, comma)));
      if (!name) {
        table.faults.push_back(*folder + "/: may include holds more than folder names: " +
                               std::string(row[2]));
        // Names read before the bad one stay allowed: "`base/`, basic `inputs/`" keeps base and
        // gives one fault.
        break;
      } else if (!table.mayInclude.contains(*name) || *name == *folder) {
        table.faults.push_back(*folder + "/: may include " + *name + "/, which is not a row above it");
      } else {
        allowed.insert(*name);
      }
      list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
    }
  }
  return table;
}

// Why the include line, in a file of folder, breaks the layering; nullopt when it does not
// (also for lines that include nothing of a folder of ours).
std::optional<std::string> layeringFault(const LayeringTable& table, const std::string& folder,
                                         std::string_view line) {
  line = trimmed(line);
  if (!line.starts_with('#')) return std::nullopt;
  // The second trim lets "#  include" through, with spaces after the hash sign.
  line = trimmed(line.substr(1));
  if (!line.starts_with("include")) return std::nullopt;
  line = trimmed(line.substr(7));
  if (!line.starts_with('"')) return std::nullopt;
  const std::size_t slash = line.find('/');
  // The slash must stand before the closing quote; in "grids.h" followed by a // comment, the
  // first slash is outside the name, so no folder is meant.
  if (slash == std::string_view::npos || slash > line.find('"', 1)) return std::nullopt;
  const std::string included(line.substr(1, slash - 1));
  const auto row = table.mayInclude.find(folder);
  // This comes before the own-folder test, so a folder without a row fails even when it includes
  // its own files.
  if (row == table.mayInclude.end()) return folder + "/ has no row in the layering table";
  if (included == folder || row->second.contains(included)) return std::nullopt;
  return folder + "/ may not include " + included + "/";
}

TEST(Layering, RuleAllowsTheOwnFolderAndTheListedOnes) {
  std::istringstream text(
      "| folder | holds | may include |\n|---|---|---|\n"
      "| `base/` | b | |\n| `model/` | m | `base/` |\n");
  const LayeringTable table = readLayeringTable(text);
  ASSERT_TRUE(table.faults.empty());
  struct Case {
    std::string folder;
    std::string line;
    std::optional<std::string> fault;
  };
  const std::vector<Case> cases = {
      {"model", "#include \"base/series.h\"", std::nullopt},
      {"model", "#include \"model/grids.h\"", std::nullopt},
      {"model", "#include <vector>", std::nullopt},
      {"model", "// #include \"fluxes/longwave.h\"", std::nullopt},
      {"base", "#include \"model/grids.h\"", "base/ may not include model/"},
      {"model", "  #  include \"fluxes/longwave.h\"  // why", "model/ may not include fluxes/"},
      {"model", "#include \"report/page.h\"", "model/ may not include report/"},
      {"tools", "#include \"base/series.h\"", "tools/ has no row in the layering table"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(layeringFault(table, c.folder, c.line), c.fault) << c.folder << ": " << c.line;
  }
}

TEST(Layering, TableRowsListOnlyFolderNamesOfRowsAboveThem) {
  std::istringstream text(
      "| folder | holds | may include |\n|---|---|---|\n"
      "| `base/` | b | `model/` |\n"
      "| `model/` | m | `base/`, basic `inputs/` |\n"
      "| `inputs/` | i | `base/`, `model/` |\n");
  const LayeringTable table = readLayeringTable(text);
  // The bad rows keep their entries, so the third row may still name model.
  EXPECT_EQ(table.faults, (std::vector<std::string>{
                              "base/: may include model/, which is not a row above it",
                              "model/: may include holds more than folder names: `base/`, basic `inputs/`",
                          }));
  EXPECT_EQ(table.mayInclude.at("inputs"), (std::set<std::string>{"base", "model"}));
}

TEST(Layering, EveryIncludeUnderSrcIsAllowedByContributing) {
  const fs::path source(CALVORA_SOURCE_DIR);
  std::ifstream contributing(source / "CONTRIBUTING.md");
  ASSERT_TRUE(contributing) << "cannot read CONTRIBUTING.md";
  const LayeringTable table = readLayeringTable(contributing);
  // These failures do not stop the test, so the includes are still checked against the rows that
  // could be read.
  for (const std::string& fault : table.faults) ADD_FAILURE() << "CONTRIBUTING.md: " << fault;
  ASSERT_FALSE(table.mayInclude.empty());

  std::size_t filesChecked = 0;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(source / "src")) {
    const fs::path& path = entry.path();
    if (!entry.is_regular_file() || (path.extension() != ".h" && path.extension() != ".cpp")) continue;
    const fs::path relative = path.lexically_relative(source / "src");
    // For "model/a/b.h" this is "model". A file directly in src/ gets "", which can never be a
    // row, so its includes from folders are reported.
    const std::string folder = std::next(relative.begin()) == relative.end() ? "" : relative.begin()->string();
    std::ifstream file(path);
    std::string line;
    for (int number = 1; std::getline(file, line); ++number) {
      if (const std::optional<std::string> fault = layeringFault(table, folder, line)) {
        ADD_FAILURE() << "src/" << relative.generic_string() << ":" << number << ": " << trimmed(line)
                      << ": " << *fault;
      }
    }
    ++filesChecked;
  }
  // A walk that found few or no files would otherwise pass without having checked much.
  EXPECT_GT(filesChecked, 100u);
}

}  // namespace
}  // namespace calvora
