/*
 * Turns the text of an observation file into a list of observations, or throws at the first line
 * that does not fit, so a caller never gets part of a file. readObservations loads the whole file
 * and passes it on with its path as the label. parseObservations walks the lines, and a LineReader
 * made for each one that is neither blank nor a comment converts the fields and words the errors
 * with file and line.
 */
#include "report/observations.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/input_error.h"
#include "base/text_fields.h"
#include "report/run_clock.h"

namespace calvora {

namespace {

// The order is the field order: the header check and the error messages both index this list.
// kHeader repeats the names and has to change with it.
constexpr const char* kColumns[] = {"distance", "date", "hour", "temperature"};
constexpr const char* kHeader = "distance,date,hour,temperature";

// The fields of a line; a trailing comma adds none.
std::vector<std::string_view> fieldsOf(std::string_view line) {
  std::vector<std::string_view> fields = commaFields(line);
  // Only one empty field is removed, so a line with two trailing commas after four values still
  // counts five and is refused.
  if (fields.size() > 1 && fields.back().empty()) fields.pop_back();
  return fields;
}

std::string lowered(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

class LineReader {
 public:
  LineReader(const std::string& fileLabel, int32_t line) : fileLabel_(fileLabel), line_(line) {}

  [[noreturn]] void refuse(const std::string& reason) const {
    throw InputError(fileLabel_ + " line " + std::to_string(line_) + ": " + reason);
  }

  // column counts from 0 here and from 1 in the message. An empty field is reported as such in
  // place of the given reason, and long text is cut to 40 characters.
  [[noreturn]] void refuse(int column, std::string_view text, const std::string& reason) const {
    refuse("column " + std::to_string(column + 1) + " (" + kColumns[column] + ") " +
           (text.empty() ? std::string("is empty") : "\"" + std::string(text.substr(0, 40)) + "\" " + reason) + ".");
  }

  double number(int column, std::string_view text) const {
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Parsing stops at the first character that does not fit, so "18.2C" is caught by the end
    // position and not by the error code.
    if (error != std::errc() || end != text.data() + text.size()) refuse(column, text, "is not a number");
    // from_chars accepts "inf" and "nan" as numbers, hence the separate test.
    if (!std::isfinite(value)) refuse(column, text, "is not a finite number");
    return value;
  }

  int32_t whole(int column, std::string_view text, int32_t low, int32_t high, const char* what) const {
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < low || value > high)
      refuse(column, text, what);
    return value;
  }

 private:
  // A reference, so the label must outlive the reader.
  const std::string& fileLabel_;
  int32_t line_;
};

}  // namespace

std::vector<Observation> parseObservations(std::string_view text, const std::string& fileLabel) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // the byte-order mark of some spreadsheets
  std::vector<Observation> observations;
  bool headerSeen = false;
  int32_t lineNumber = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    // A last line without a newline ends at the end of the text.
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view line = trimmed(text.substr(start, end - start));
    start = end + 1;
    if (lineNumber == INT32_MAX) throw InputError(fileLabel + ": more lines than the report can hold.");
    // Counted before blank and comment lines are skipped, so the numbers match the file as an
    // editor shows it.
    ++lineNumber;
    if (line.empty() || line.front() == '#') continue;
    const LineReader reader(fileLabel, lineNumber);
    const std::vector<std::string_view> fields = fieldsOf(line);

    if (!headerSeen) {
      // The count is tested first, so the loop never reads past the fields.
      bool named = fields.size() == 4;
      for (std::size_t i = 0; named && i < 4; ++i) named = lowered(fields[i]) == kColumns[i];
      if (!named) {
        reader.refuse("the header reads \"" + std::string(line.substr(0, 80)) + "\"; an observation file starts with "
                      "the header " + kHeader + ".");
      }
      headerSeen = true;
      continue;
    }
    if (fields.size() != 4) {
      reader.refuse(std::to_string(fields.size()) + (fields.size() == 1 ? " field" : " fields") +
                    ", but an observation has four: " + kHeader + ".");
    }
    Observation observation;
    observation.line = lineNumber;
    observation.distance = reader.number(0, fields[0]);
    observation.date = reader.whole(1, fields[1], 0, 99999999, "is not a date YYYYMMDD");
    // The length matters because leading zeros parse: "020240701" reads as 20240701 but has nine
    // characters.
    if (fields[1].size() != 8 || !isCalendarDate(observation.date)) {
      reader.refuse(1, fields[1], "is not a date YYYYMMDD");
    }
    observation.hour = reader.whole(2, fields[2], 0, 23, "is not a whole hour from 0 to 23");
    observation.temperature = reader.number(3, fields[3]);
    observations.push_back(observation);
  }
  if (!headerSeen) throw InputError(fileLabel + " is empty: it needs the header " + kHeader + " and observations.");
  if (observations.empty()) throw InputError(fileLabel + " holds no observations, only its header.");
  return observations;
}

std::vector<Observation> readObservations(const std::string& path) {
  // The error_code overload does not throw on a missing path, which then fails at the open below.
  std::error_code ignored;
  if (std::filesystem::is_directory(path, ignored))
    throw InputError("the observation file " + path + " is a directory; name the file of observations in it.");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw InputError("cannot open the observation file " + path + ".");
  std::ostringstream text;
  text << in.rdbuf();
  // An empty file marks the output stream as failed, not this one, so it goes on to the parser and
  // is reported there as empty.
  if (in.bad()) throw InputError("cannot read the observation file " + path + ".");
  return parseObservations(text.str(), path);
}

}  // namespace calvora
