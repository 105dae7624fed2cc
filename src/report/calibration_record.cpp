/*
 * Loads the CSV files of a calibration folder into one CalibrationRecord. Each file is read whole
 * and split into a header, data rows and comment lines, all kept as text; fields become numbers
 * only when readCalibrationRecord asks for them through the table's typed getters, which decide
 * how strict each column is. Sensitivities are joined to parameters by name. Malformed input
 * raises InputError, so a caller gets either a full record or none.
 */
#include "report/calibration_record.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>
#include <string_view>

#include "base/input_error.h"

namespace calvora {

namespace {

// A comma-separated file: its header's column names and the fields of each data line.
struct Table {
  std::string label;
  std::vector<std::string> header;
  std::vector<std::vector<std::string>> rows;
  std::vector<int> lines;  // of each row, 1-based
  std::vector<std::string> comments;  // the lines starting with #, without "# "

  // Linear search; the first of two equal names wins. The index is valid in each row because
  // readTable refuses rows whose field count differs from the header's.
  std::size_t column(const std::string& name) const {
    for (std::size_t k = 0; k < header.size(); ++k)
      if (header[k] == name) return k;
    throw InputError(label + " has no column " + name + " in its header.");
  }
  // NaN and infinity count as numbers here, and an empty field reads as NaN, so a failed run or a
  // missing value passes. Callers that can't take those use finite, whole or wholeIn.
  double number(std::size_t row, std::size_t column) const {
    const std::string& text = rows[row][column];
    if (text == "NaN" || text == "nan" || text == "inf" || text.empty()) {
      return text == "inf" ? std::numeric_limits<double>::infinity() : std::numeric_limits<double>::quiet_NaN();
    }
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole field must be consumed: "3.5K" stops at the K and is refused. from_chars ignores
    // the locale and takes neither leading blanks nor a plus sign, so " 1.5" and "+1.5" are
    // refused too.
    if (error != std::errc() || end != text.data() + text.size()) {
      throw InputError(label + " line " + std::to_string(lines[row]) + ", column " + std::to_string(column + 1) +
                       ": \"" + text + "\" is not a number.");
    }
    return value;
  }
  int64_t whole(std::size_t row, std::size_t column) const {
    const double value = number(row, column);
    // Written as a negated comparison so that NaN fails it as well. Below 1e15 a double holds
    // every whole number exactly and the cast to int64_t cannot overflow. "1e3" passes as 1000,
    // "2.5" does not.
    if (!(std::fabs(value) < 1e15) || value != std::floor(value)) {
      throw InputError(label + " line " + std::to_string(lines[row]) + ", column " + std::to_string(column + 1) +
                       ": \"" + rows[row][column] + "\" is not a whole number.");
    }
    return static_cast<int64_t>(value);
  }
  // A whole number from low to high; what names the value expected.
  int32_t wholeIn(std::size_t row, std::size_t column, int32_t low, int32_t high, const char* what) const {
    const int64_t value = whole(row, column);
    // Compared while still 64 bits wide: 4294967297 is refused here, where narrowing first could
    // have turned it into 1.
    if (value < low || value > high) {
      throw InputError(label + " line " + std::to_string(lines[row]) + ", column " + std::to_string(column + 1) +
                       ": \"" + rows[row][column] + "\" is not " + what + ".");
    }
    return static_cast<int32_t>(value);
  }
  double finite(std::size_t row, std::size_t column) const {
    const double value = number(row, column);
    if (!std::isfinite(value)) {
      throw InputError(label + " line " + std::to_string(lines[row]) + ", column " + std::to_string(column + 1) +
                       ": \"" + rows[row][column] + "\" is not a finite number.");
    }
    return value;
  }
};

// Splits at commas outside quotes. A quote mark only switches the quoted state and is not kept, so
// a,"b,c", gives three fields: a, then b,c and an empty one. Even an empty line gives one field.
std::vector<std::string> fieldsOf(const std::string& line) {
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (const char c : line) {
    if (c == '"') {
      quoted = !quoted;
    } else if (c == ',' && !quoted) {
      fields.emplace_back();
    } else if (c != '\r') {
      fields.back() += c;
    }
  }
  return fields;
}

// Binary mode leaves line endings as they are in the file; readTable strips the carriage returns.
std::string wholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw InputError("cannot open " + path.string() + ": is it the folder of a calibration?");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The first line that is neither blank nor a comment becomes the header; comments are collected
// wherever they stand.
Table readTable(const std::filesystem::path& path) {
  Table table;
  table.label = path.string();
  std::istringstream lines(wholeFile(path));
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    // Counted before blank and comment lines are skipped, so that the numbers in error messages
    // match the file as an editor shows it.
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    if (line.front() == '#') {
      // "# text" and "#text" both give "text". A lone "#" gives an empty string, since substr may
      // start at the very end.
      table.comments.push_back(line.substr(line.size() > 1 && line[1] == ' ' ? 2 : 1));
      continue;
    }
    std::vector<std::string> fields = fieldsOf(line);
    if (table.header.empty()) {
      table.header = std::move(fields);
      continue;
    }
    if (fields.size() != table.header.size()) {
      throw InputError(table.label + " line " + std::to_string(number) + " has " + std::to_string(fields.size()) +
                       " fields; its header has " + std::to_string(table.header.size()) + ".");
    }
    table.rows.push_back(std::move(fields));
    table.lines.push_back(number);
  }
  // Reached with no header when the file holds nothing but blank lines and comments.
  // best_parameters.csv therefore needs a header line too, although only its comments are used.
  if (table.header.empty()) throw InputError(table.label + " is empty.");
  return table;
}

}  // namespace

CalibrationRecord readCalibrationRecord(const std::string& folder) {
  const std::filesystem::path base(folder);
  CalibrationRecord record;
  record.folder = folder;
  record.summary = readTable(base / "best_parameters.csv").comments;

  const Table evaluations = readTable(base / "evaluations.csv");
  const std::size_t number = evaluations.column("evaluation"), phase = evaluations.column("phase"),
                    rmse = evaluations.column("rmse");
  for (std::size_t r = 0; r < evaluations.rows.size(); ++r) {
    // The RMSE is read with number, not finite: a failed run keeps its place in the record with a
    // value that isn't finite.
    record.evaluations.push_back({evaluations.whole(r, number), evaluations.rows[r][phase],
                                  evaluations.number(r, rmse)});
  }

  const Table parameters = readTable(base / "parameters.csv");
  const std::size_t name = parameters.column("name"), lower = parameters.column("lower"),
                    upper = parameters.column("upper"), start = parameters.column("start"),
                    best = parameters.column("best");
  const Table sensitivity = readTable(base / "sensitivity.csv");
  std::map<std::string, std::pair<double, double>> changes;
  for (std::size_t r = 0; r < sensitivity.rows.size(); ++r) {
    // A name listed twice keeps the values of its last row.
    changes[sensitivity.rows[r][sensitivity.column("name")]] = {
        sensitivity.number(r, sensitivity.column("minus_change")),
        sensitivity.number(r, sensitivity.column("plus_change"))};
  }
  for (std::size_t r = 0; r < parameters.rows.size(); ++r) {
    CalibratedValue v;
    v.name = parameters.rows[r][name];
    v.lower = parameters.number(r, lower);
    v.upper = parameters.number(r, upper);
    v.start = parameters.number(r, start);
    v.best = parameters.number(r, best);
    const auto found = changes.find(v.name);
    // A parameter without a sensitivity row gets NaN for both changes, which the report shows as a
    // dash, not as a change of 0.
    v.minusChange = found == changes.end() ? std::numeric_limits<double>::quiet_NaN() : found->second.first;
    v.plusChange = found == changes.end() ? std::numeric_limits<double>::quiet_NaN() : found->second.second;
    record.parameters.push_back(v);
  }

  const Table comparison = readTable(base / "comparison.csv");
  const std::size_t distance = comparison.column("distance"), date = comparison.column("date"),
                    hour = comparison.column("hour"), observed = comparison.column("observed"),
                    before = comparison.column("simulated_start"), after = comparison.column("simulated_best");
  // Only the range of the date is checked here: 20230230 passes, and calibrationSection tests for
  // real calendar days before it draws over time. The three temperatures may be NaN or infinite.
  for (std::size_t r = 0; r < comparison.rows.size(); ++r) {
    // The stations are keyed and the hours counted by these: as the observation file has them.
    record.observations.push_back({comparison.finite(r, distance),
                                   comparison.wholeIn(r, date, 0, 99999999, "a date YYYYMMDD"),
                                   comparison.wholeIn(r, hour, 0, 23, "a whole hour from 0 to 23"),
                                   comparison.number(r, observed), comparison.number(r, before),
                                   comparison.number(r, after)});
  }
  return record;
}

}  // namespace calvora
