// Irregular lines of a comma-separated input file, noted while the file is read and
// reported as warnings (console and log) right after it: a kept line with more or fewer
// fields than the layout reads, an empty line among the kept lines, a field that holds
// text where a number is read, and a last line without a line break. Reading itself is
// unchanged: the warnings only say what the reading did. At most three warnings per
// file are written, then one line counting the rest.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/reporter.h"

namespace calvora {

// Line numbers (1-based, as an editor counts them) of offsets into a text, for offsets
// that never decrease.
class LineCounter {
 public:
  explicit LineCounter(std::string_view text) : text_(text) {}
  int32_t lineAt(std::size_t offset);

 private:
  std::string_view text_;
  std::size_t offset_ = 0;
  int32_t line_ = 1;
};

// The number of comma-separated fields of the line that starts at lineStart.
int32_t fieldCountOfLine(std::string_view text, std::size_t lineStart);

// True when the line at lineStart holds nothing but an optional carriage return.
bool isEmptyLine(std::string_view text, std::size_t lineStart);

// True when nothing but white space follows offset.
bool onlyBlanksFrom(std::string_view text, std::size_t offset);

class IrregularLines {
 public:
  IrregularLines(std::string_view fileName, int32_t fieldsRead) : fileName_(fileName), fieldsRead_(fieldsRead) {}

  void fieldCount(int32_t line, int32_t fields);
  void emptyLine(int32_t line);
  // column is 1-based; text is the field as the file holds it.
  void textForNumber(int32_t line, int32_t column, std::string_view text);
  // A number followed by other text in the field ("1;5", "15.3°C", "720.5" where a whole
  // number is read): the number is taken, the rest is not read.
  void textAfterNumber(int32_t line, int32_t column, std::string_view text, std::string_view rest);
  // lastLineIsEndRow: the reading takes the last line as the end-of-file row (the reach
  // files), otherwise the end-of-file copy of the last row is missing.
  void noFinalLineBreak(int32_t line, bool lastLineIsEndRow);

  // Writes the warnings to the console and the log, each as one line on both.
  void report(Reporter& reporter) const;

 private:
  void add(std::string warning);

  std::string fileName_;
  int32_t fieldsRead_;
  std::vector<std::string> warnings_;  // the first ones, written out
  int64_t notListed_ = 0;              // the rest, only counted
};

}  // namespace calvora
