// The reading mechanism shared by every input file: the whole file held as text, a
// stream of fields cut at a delimiter ("up to the next comma", "up to the line break"),
// and the conversions of a field into a holding value, which a field that yields no
// value leaves unchanged.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace calvora {

// Reads the whole file into content. False when the file cannot be opened; a FIFO, a
// device or a socket at path throws InputError naming it (the read would block).
bool readWholeTextFile(const std::string& path, std::string& content);

// One continuous stream of characters, read field by field. Once a read has met the
// end of the text, every later read gives the empty text.
class FieldStream {
 public:
  explicit FieldStream(std::string_view text) : text_(text) {}

  // The text up to the next delimiter, which is consumed. Without a delimiter, the
  // rest of the text; the stream has then reached its end.
  std::string_view next(char delimiter);

  // Discards everything up to and including the next line break.
  void skipLine() { next('\n'); }

  bool reachedEnd() const { return reachedEnd_; }

  // Offset of the next character to be read.
  std::size_t position() const { return position_; }

 private:
  std::string_view text_;
  std::size_t position_ = 0;
  bool reachedEnd_ = false;
};

// White space as the conversions skip it: blank, tab, line break, carriage return,
// vertical tab, form feed.
inline bool isBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Number prefixes at the very start of text (no white space skipped). Each returns
// the number of characters the number takes, 0 when text does not begin with one.
// Integers: optional sign and decimal digits, saturated to the 32-bit range.
// Reals: optional sign, digits with an optional decimal point and fraction (at least
// one digit), optional exponent.
std::size_t scanInteger(std::string_view text, int32_t& value);
std::size_t scanReal(std::string_view text, double& value);

// Field conversions: leading white space is skipped, the number (or, for text, the
// word up to the next white space) is taken, the rest of the field is ignored. A field
// that is empty, blank or does not begin with a number leaves the holding value as it
// was; the result says whether a value was taken.
bool convertInteger(std::string_view field, int32_t& holding);
// The text of a field after the number the conversion takes (integer or real), trailing
// white space left out: "" for a field that holds nothing else (or no number at all).
std::string_view textAfterNumber(std::string_view field, bool integer);
bool convertReal(std::string_view field, double& holding);
bool convertWord(std::string_view field, std::string& holding);

}  // namespace calvora
