/*
 * Finds irregular places in the text of an input file and words them as warnings. The free
 * functions scan the text from an offset for commas, blanks and line breaks, and LineCounter turns
 * offsets into line numbers. An IrregularLines object gathers the findings of one file: its noting
 * methods format a sentence and hand it to add, which keeps the first few and counts the rest.
 * report writes out what has been gathered so far, so it belongs after the last finding.
 */
#include "inputs/irregular_lines.h"

#include <algorithm>
#include <utility>

#include "inputs/field_stream.h"

namespace calvora {

namespace {

constexpr std::size_t kWarningsShown = 3;
constexpr std::size_t kTextShown = 40;  // characters of a field quoted in a warning

// Line breaks and tabs become spaces because each warning is written as one line. The dots depend
// on the full length: a field of 45 characters shows its first 40 and then "...".
std::string quoted(std::string_view text) {
  std::string shown(text.substr(0, std::min(text.size(), kTextShown)));
  for (char& c : shown) {
    if (c == '\n' || c == '\r' || c == '\t') c = ' ';
  }
  if (text.size() > kTextShown) shown += "...";
  return "\"" + shown + "\"";
}

std::string lineText(int32_t line) { return " line " + std::to_string(line); }

}  // namespace

int32_t LineCounter::lineAt(std::size_t offset) {
  offset = std::min(offset, text_.size());
  if (offset > offset_) {
    line_ += static_cast<int32_t>(std::count(text_.begin() + static_cast<std::ptrdiff_t>(offset_),
                                             text_.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
    offset_ = offset;
  }
  return line_;
}

int32_t fieldCountOfLine(std::string_view text, std::size_t lineStart) {
  std::size_t end = text.find('\n', lineStart);
  if (end == std::string_view::npos) end = text.size();
  const std::string_view line = text.substr(lineStart, end - lineStart);
  return static_cast<int32_t>(std::count(line.begin(), line.end(), ',')) + 1;
}

// The end of the text gives false, so the position after the final line break does not count as an
// empty line.
bool isEmptyLine(std::string_view text, std::size_t lineStart) {
  const std::string_view rest = text.substr(std::min(lineStart, text.size()));
  return rest.starts_with('\n') || rest.starts_with("\r\n");
}

bool onlyBlanksFrom(std::string_view text, std::size_t offset) {
  for (std::size_t at = offset; at < text.size(); ++at) {
    if (!isBlank(text[at])) return false;
  }
  return true;
}

void IrregularLines::fieldCount(int32_t line, int32_t fields) {
  add("Warning: " + fileName_ + lineText(line) + " has " + std::to_string(fields) +
                      (fields == 1 ? " field" : " fields") + " where " + std::to_string(fieldsRead_) +
                      " are read; values are taken by position, so later columns may be shifted.");
}

void IrregularLines::emptyLine(int32_t line) {
  add("Warning: " + fileName_ + lineText(line) +
                      " is empty; the reading passes over it to the next line, whose first field it "
                      "takes as the key.");
}

void IrregularLines::textForNumber(int32_t line, int32_t column, std::string_view text) {
  // A field of nothing but blanks is worded as empty instead of being quoted.
  const bool blank = onlyBlanksFrom(text, 0);
  add("Warning: " + fileName_ + lineText(line) + " column " + std::to_string(column) +
                      (blank ? std::string(" is empty") : " holds " + quoted(text)) +
                      " where a number is read; the value of the line before is used.");
}

void IrregularLines::textAfterNumber(int32_t line, int32_t column, std::string_view text, std::string_view rest) {
  add("Warning: " + fileName_ + lineText(line) + " column " + std::to_string(column) + " holds " + quoted(text) +
      ": the number is read and " + quoted(rest) + " after it is not.");
}

void IrregularLines::noFinalLineBreak(int32_t line, bool lastLineIsEndRow) {
  add(
      "Warning: " + fileName_ + " does not end with a line break, so its last line (line " + std::to_string(line) +
      (lastLineIsEndRow ? ") is taken as the end of the file and not read as a data row."
                        : ") is not repeated as the end-of-file row: the file gives one row fewer."));
}

// With five findings, three are kept and notListed_ ends at 2, so memory stays bounded however
// irregular the file is.
void IrregularLines::add(std::string warning) {
  if (warnings_.size() < kWarningsShown) {
    warnings_.push_back(std::move(warning));
  } else {
    ++notListed_;
  }
}

void IrregularLines::report(Reporter& reporter) const {
  for (const std::string& warning : warnings_) reporter.line(warning);
  if (notListed_ > 0) {
    const int64_t rest = notListed_;
    const std::string more = "Warning: " + fileName_ + ": " + std::to_string(rest) + " more " +
                             (rest == 1 ? "warning" : "warnings") + " of these kinds, not listed.";
    reporter.line(more);
  }
}

}  // namespace calvora
