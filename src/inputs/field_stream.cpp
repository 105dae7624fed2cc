/*
 * Loads an input file whole into a string, cuts text into fields at a delimiter and turns fields
 * into numbers or words. The two scan functions do the number work: each takes a number at the
 * very start of its text and returns the length taken, 0 meaning none. The convert functions skip
 * leading white space first and report whether anything was taken, so a holding value survives a
 * field without a number. Fields are views into the stream's text, which must outlive them.
 */
#include "inputs/field_stream.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <system_error>

#include "base/file_kind.h"
#include "base/input_error.h"

namespace calvora {

namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t skipDigits(std::string_view text, std::size_t at) {
  while (at < text.size() && isDigit(text[at])) ++at;
  return at;
}

std::string_view skipBlanks(std::string_view field) {
  std::size_t at = 0;
  while (at < field.size() && isBlank(field[at])) ++at;
  return field.substr(at);
}

}  // namespace

bool readWholeTextFile(const std::string& path, std::string& content) {
  // Checked before the open, because fopen on a FIFO without a writer would itself block.
  if (const std::string special = specialFileKind(path); !special.empty()) {
    throw InputError(path + " is " + special + ", not a file: the run reads its input files whole and would wait "
                     "on it. Put the file itself there.");
  }
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "r"));
  if (!file) return false;
  // Cleared only once the open has succeeded: a failed open leaves the caller's string as it was.
  content.clear();
  char chunk[1 << 16];
  std::size_t got = 0;
  while ((got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0) content.append(chunk, got);
  return true;
}

std::string_view FieldStream::next(char delimiter) {
  if (reachedEnd_) return {};
  const std::size_t end = text_.find(delimiter, position_);
  std::string_view field;
  // A trailing delimiter still yields a last empty field: "a," cut at commas gives "a" with the
  // end not yet reached, then "" with the end reached.
  if (end == std::string_view::npos) {
    field = text_.substr(position_);
    position_ = text_.size();
    reachedEnd_ = true;
  } else {
    field = text_.substr(position_, end - position_);
    position_ = end + 1;
  }
  return field;
}

std::size_t scanInteger(std::string_view text, int32_t& value) {
  std::size_t at = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) ++at;
  const std::size_t digitsStart = at;
  // Past 2^31 the value only saturates, so the magnitude stops growing there.
  constexpr int64_t kCap = int64_t{1} << 31;
  int64_t magnitude = 0;
  // Digits beyond the cap are still consumed, so the returned length covers the whole number:
  // "99999999999" stops growing at 9999999999, gives 2147483647 and returns 11.
  for (; at < text.size() && isDigit(text[at]); ++at) {
    if (magnitude < kCap) magnitude = magnitude * 10 + (text[at] - '0');
  }
  // A bare sign or no digit at all: value is not touched.
  if (at == digitsStart) return 0;
  const int64_t signedValue = negative ? -magnitude : magnitude;
  if (signedValue > std::numeric_limits<int32_t>::max()) {
    value = std::numeric_limits<int32_t>::max();
  } else if (signedValue < std::numeric_limits<int32_t>::min()) {
    value = std::numeric_limits<int32_t>::min();
  } else {
    value = static_cast<int32_t>(signedValue);
  }
  return at;
}

std::size_t scanReal(std::string_view text, double& value) {
  std::size_t at = 0;
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) ++at;
  const std::size_t numberStart = at;
  at = skipDigits(text, at);
  std::size_t digitCount = at - numberStart;
  if (at < text.size() && text[at] == '.') {
    const std::size_t fractionEnd = skipDigits(text, at + 1);
    digitCount += fractionEnd - (at + 1);
    // The point is taken only along with a digit on either side: "5." and ".5" both have length 2,
    // while "." gives 0.
    if (digitCount > 0) at = fractionEnd;
  }
  if (digitCount == 0) return 0;
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    std::size_t exponentStart = at + 1;
    if (exponentStart < text.size() && (text[exponentStart] == '-' || text[exponentStart] == '+')) {
      ++exponentStart;
    }
    const std::size_t exponentEnd = skipDigits(text, exponentStart);
    // An exponent without digits is left unread: "3e+" has length 1, "3e+2" has length 4.
    if (exponentEnd > exponentStart) at = exponentEnd;
  }

  // from_chars takes no leading '+'; a '-' it reads itself.
  const char* first = text.data() + (text[0] == '+' ? 1 : 0);
  const char* last = text.data() + at;
  const std::from_chars_result result = std::from_chars(first, last, value, std::chars_format::general);
  // from_chars leaves value unmodified here, so without this branch the caller would keep its old
  // value despite a length above 0.
  if (result.ec == std::errc::result_out_of_range) {
    // Beyond the range of a double: infinity or zero of the right sign, as strtod gives.
    const std::string copy(first, last);
    value = std::strtod(copy.c_str(), nullptr);
  }
  return at;
}

// Leading white space of the remainder is kept: " 12 m " gives " m". Read as an integer, "3.7"
// gives ".7".
std::string_view textAfterNumber(std::string_view field, bool integer) {
  const std::string_view rest = skipBlanks(field);
  int32_t integerValue = 0;
  double realValue = 0.0;
  const std::size_t length = integer ? scanInteger(rest, integerValue) : scanReal(rest, realValue);
  if (length == 0) return {};
  std::string_view after = rest.substr(length);
  while (!after.empty() && isBlank(after.back())) after.remove_suffix(1);
  return after;
}

bool convertInteger(std::string_view field, int32_t& holding) {
  return scanInteger(skipBlanks(field), holding) > 0;
}

bool convertReal(std::string_view field, double& holding) {
  return scanReal(skipBlanks(field), holding) > 0;
}

bool convertWord(std::string_view field, std::string& holding) {
  const std::string_view rest = skipBlanks(field);
  if (rest.empty()) return false;
  std::size_t end = 0;
  while (end < rest.size() && !isBlank(rest[end])) ++end;
  holding.assign(rest.data(), end);
  return true;
}

}  // namespace calvora
