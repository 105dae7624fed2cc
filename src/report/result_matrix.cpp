/*
 * Turns the text of a result file into a matrix, or throws InputError at the first thing that does
 * not fit. readResultMatrix loads the whole file into memory and passes it to parseResultMatrix,
 * which goes through it once, line by line. The first row fixes the number of values that the
 * later rows must have.
 */
#include "report/result_matrix.h"

#include <charconv>
#include <cstdio>
#include <memory>

#include "base/input_error.h"

namespace calvora {

namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// Cuts the offending field at the next comma or after 40 characters, so that a damaged file cannot
// fill the message.
std::string shownText(const char* begin, const char* end) {
  const char* stop = begin;
  while (stop != end && *stop != ',' && stop - begin < 40) ++stop;
  return std::string(begin, stop);
}

}  // namespace

ResultMatrix parseResultMatrix(std::string_view text, const std::string& fileLabel) {
  ResultMatrix matrix;
  const char* cursor = text.data();
  const char* const textEnd = text.data() + text.size();
  // −1 means that no row has been read; 0 is a real count, that of a blank first line.
  int64_t firstRowValues = -1;

  while (cursor != textEnd) {
    const char* lineEnd = cursor;
    while (lineEnd != textEnd && *lineEnd != '\n') ++lineEnd;
    const char* next = lineEnd == textEnd ? textEnd : lineEnd + 1;
    // next was set before this, so dropping the carriage return does not shift the start of the
    // following line. The first test keeps lineEnd[-1] inside the line.
    if (lineEnd != cursor && lineEnd[-1] == '\r') --lineEnd;
    const int64_t row = static_cast<int64_t>(matrix.rows) + 1;

    int64_t count = 0;
    const char* p = cursor;
    // After "1,2," p stands at the line end with a count of 2, so the last comma opens no further
    // field. In "1,,2" the second field is empty and throws.
    while (p != lineEnd) {
      while (p != lineEnd && (*p == ' ' || *p == '\t')) ++p;
      double value = 0.0;
      // from_chars ignores the locale and reads inf and nan as numbers. It does not skip blanks,
      // hence the loop above.
      const auto [end, error] = std::from_chars(p, lineEnd, value);
      if (error == std::errc::result_out_of_range) {
        throw InputError(fileLabel + ", row " + std::to_string(row) + ", value " +
                         std::to_string(count + 1) + ": \"" + shownText(p, lineEnd) +
                         "\" is outside the range of a double.");
      }
      if (error != std::errc()) {
        const std::string shown = shownText(p, lineEnd);
        throw InputError(fileLabel + ", row " + std::to_string(row) + ", value " +
                         std::to_string(count + 1) + ": " +
                         (shown.empty() ? std::string("the field is empty")
                                        : "\"" + shown + "\" is not a number") +
                         ".");
      }
      matrix.values.push_back(value);
      ++count;
      p = end;
      while (p != lineEnd && (*p == ' ' || *p == '\t')) ++p;
      if (p == lineEnd) break;
      if (*p != ',') {
        throw InputError(fileLabel + ", row " + std::to_string(row) + ", value " +
                         std::to_string(count) + ": \"" + shownText(p, lineEnd) +
                         "\" follows the number where a comma belongs.");
      }
      ++p;
    }

    if (firstRowValues < 0) {
      firstRowValues = count;
      if (count > 0) {
        const std::size_t lineLength = static_cast<std::size_t>(next - cursor);
        // Estimates the rows from the length of the first: 1000 bytes with a first line of 100
        // reserve 11 rows. A low estimate only makes the vector grow.
        matrix.values.reserve(static_cast<std::size_t>(count) * (text.size() / lineLength + 1));
      }
    } else if (count != firstRowValues) {
      throw InputError(fileLabel + ", row " + std::to_string(row) + ": " + std::to_string(count) +
                       " values, but row 1 has " + std::to_string(firstRowValues) +
                       "; every row of a result file has the same number of values.");
    }
    // Checked before the increment, which would overflow the 32-bit count.
    if (row > INT32_MAX) throw InputError(fileLabel + ": more rows than the report can hold.");
    ++matrix.rows;
    cursor = next;
  }

  // A text of blank lines has rows of equal length 0 and is stopped here.
  if (matrix.rows == 0 || firstRowValues <= 0) {
    throw InputError(fileLabel + " holds no values.");
  }
  if (firstRowValues > INT32_MAX) throw InputError(fileLabel + ": more columns than the report can hold.");
  matrix.columns = static_cast<int32_t>(firstRowValues);
  return matrix;
}

ResultMatrix readResultMatrix(const std::string& path) {
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) throw InputError("cannot open " + path + ".");
  std::string text;
  char buffer[1 << 16];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) text.append(buffer, got);
  // fread returns 0 both at the end and on an error; without this test a partly read file would be
  // parsed as if complete.
  if (std::ferror(file.get())) throw InputError("cannot read " + path + ".");
  return parseResultMatrix(text, path);
}

}  // namespace calvora
