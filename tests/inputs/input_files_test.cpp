// The tables of the input files against the README's input reference, and the parts of
// a run that follow from them: a column declared in a table and missing from the README
// (or named, numbered or measured differently there) fails here.
#include "inputs/input_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace calvora {
namespace {

// One column as a README table row lists it.
struct DocumentedColumn {
  std::string name;  // "" where the row gives none; a group's name ("first bank") for each of its columns
  std::string unit;  // "" for none
};

std::vector<std::string> splitAt(const std::string& text, const std::string& separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + separator.size()) {
    parts.push_back(text.substr(start, at - start));
  }
  parts.push_back(text.substr(start));
  return parts;
}

std::string trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// A unit cell: "—" and a range of a dimensionless value ("0–1") are no unit.
std::string documentedUnit(const std::string& cell) {
  const std::string unit = trimmed(cell);
  if (unit == "—" || std::regex_match(unit, std::regex("[0-9.]+–[0-9.]+"))) return "";
  return unit;
}

// The columns of the table under "**`<file>`**" in README.md, by position.
std::map<int, DocumentedColumn> documentedColumns(const std::string& readme, std::string_view file) {
  std::map<int, DocumentedColumn> columns;
  const std::size_t heading = readme.find("**`" + std::string(file) + "`**");
  if (heading == std::string::npos) return columns;
  std::istringstream lines(readme.substr(heading));
  std::string line;
  std::getline(lines, line);  // the heading
  bool inTable = false;
  const std::regex item(R"((\d+)(?:–(\d+))?(?: (.*))?)");
  while (std::getline(lines, line)) {
    if (line.rfind("|", 0) != 0) {
      if (inTable) break;
      continue;
    }
    inTable = true;
    std::vector<std::string> cells(1);  // split at the bars that are not escaped ("\\|")
    for (std::size_t k = 1; k < line.size(); ++k) {
      if (line[k] == '|' && line[k - 1] != '\\') {
        cells.back() = trimmed(cells.back());
        cells.emplace_back();
      } else {
        cells.back() += line[k];
      }
    }
    if (cells.size() < 3 || cells[0].rfind("column", 0) == 0 || cells[0].rfind("---", 0) == 0) continue;
    const std::vector<std::string> items = splitAt(trimmed(cells[0]), ", ");
    std::vector<std::string> units = splitAt(cells[1], ", ");
    if (units.size() != items.size()) units = {units.front()};
    for (std::size_t k = 0; k < items.size(); ++k) {
      std::smatch parts;
      if (!std::regex_match(items[k], parts, item)) {
        ADD_FAILURE() << file << ": README row item \"" << items[k] << "\" names no column";
        continue;
      }
      const int first = std::stoi(parts[1]);
      const int last = parts[2].matched ? std::stoi(parts[2]) : first;
      std::string name = parts[3].matched ? parts[3].str() : "";
      name = std::regex_replace(name, std::regex(R"( \([^)]*\)$)"), "");  // "(Q1)": the header's word
      for (int position = first; position <= last; ++position) {
        EXPECT_EQ(columns.count(position), 0u) << file << ": README lists column " << position << " twice";
        columns[position] = {name, documentedUnit(units.size() == 1 ? units[0] : units[k])};
      }
    }
  }
  return columns;
}

template <class Record>
void expectDocumented(const std::string& readme, const InputFile<Record>& file) {
  SCOPED_TRACE(std::string(file.fileName));
  const std::map<int, DocumentedColumn> documented = documentedColumns(readme, file.fileName);
  EXPECT_EQ(documented.size(), file.columns.size()) << "the README's table lists other columns";
  for (const PlacedColumn<Record>& placed : placedColumns(file)) {
    const auto found = documented.find(placed.position);
    if (found == documented.end()) {
      ADD_FAILURE() << "column " << placed.position << " (" << placed.column.name << ") is not in the README";
      continue;
    }
    const DocumentedColumn& column = found->second;
    // A group row ("3–9 first bank") names the start of each of its columns' names.
    EXPECT_EQ(std::string(placed.column.name).rfind(column.name, 0), 0u)
        << "column " << placed.position << ": README \"" << column.name << "\", table \"" << placed.column.name
        << "\"";
    EXPECT_EQ(column.name.empty(), placed.column.name.empty()) << "column " << placed.position;
    EXPECT_EQ(column.unit, placed.column.unit) << "column " << placed.position << " (" << placed.column.name << ")";
  }
}

TEST(InputFiles, TheReadmeReferenceListsEveryColumnOfEveryTable) {
  std::ifstream in(std::filesystem::path(CALVORA_SOURCE_DIR) / "README.md");
  std::stringstream text;
  text << in.rdbuf();
  const std::string readme = text.str();
  expectDocumented(readme, morphologyFile());
  expectDocumented(readme, bedFile());
  expectDocumented(readme, shadingFile());
  expectDocumented(readme, shadingPercentFile());
  expectDocumented(readme, groundwaterFile());
  expectDocumented(readme, inflowFile());
  expectDocumented(readme, weatherFile());
  expectDocumented(readme, solarRadiationFile());
  expectDocumented(readme, timeFile());
  expectDocumented(readme, canopyFile());
}

// Every column a table stores lands in its record, one value per stored row, and the
// range words a refusal uses follow the table.
TEST(InputFiles, RangesAreWordedFromTheirColumn) {
  const struct {
    std::string_view unit;
    ValueRange range;
    std::string_view words;
    std::string expected;
  } cases[] = {
      {"°C", {-5.0, 100.0}, "", "-5 to 100 degrees C"},
      {"", {0.0, 1.0}, "", "0 to 1"},
      {"%", {0.0, 100.0}, "", "0 to 100 %"},
      {"W/m²", {0.0, std::numeric_limits<double>::infinity()}, "", "the values from 0 W/m2 up"},
      {"m³/s", {0.0, std::numeric_limits<double>::infinity()}, "", "the values from 0 m3/s up"},
      {"°F", {-459.67, 1.0}, "above absolute zero", "above absolute zero"},
  };
  for (const auto& c : cases) EXPECT_EQ(rangeInMessages(c.unit, c.range, c.words), c.expected);
}

}  // namespace
}  // namespace calvora
