/*
 * Turns an input held whole in memory into tokens by sliding a window over it: two characters
 * back, the current one and one ahead. readToken moves the window with readChar and stops where
 * the tests for the end of a token, comment or quoted string, which look only at the window, say
 * so. When a comment or quote begins behind a token already started, its first character is given
 * back and the next call starts there. Markup mode has to be set before the first token is read.
 */
#include "markup/markup_tokenizer.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <utility>

#include "base/file_kind.h"

namespace calvora {

namespace {

const char* const kDefaultSpecialChars = "()[]{};.\n";
// With ">" in the set, "/>" comes out as "/" and ">". Under the default set it would be one run,
// "/>", and a tag's end could not be recognised by its own token.
const char* const kMarkupSpecialChars = "<>!()[]{};.\n";

// Character classes of the default "C" locale; bytes 128 to 255 belong to none.
bool isWhiteSpace(int c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isWordChar(int c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

std::string readFile(const std::string& path) {
  if (path.empty()) throw std::runtime_error("can't open " + path);
  if (const std::string special = specialFileKind(path); !special.empty())  // opening it would block
    throw std::runtime_error("can't open " + path + ": it is " + special + ", not a file");
  // Binary mode keeps the bytes as they are, so a carriage return stays in the text and is skipped
  // as a blank.
  std::ifstream in(path, std::ios::binary);
  if (!in.is_open()) throw std::runtime_error("can't open " + path);
  // A path that opens but cannot be read (a folder) is refused the same way.
  try {
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  } catch (const std::ios_base::failure&) {
    throw std::runtime_error("can't open " + path);
  }
}

// Names the open string by the line it starts on and its first characters.
std::runtime_error unclosedQuote(const std::string& text, int line) {
  constexpr std::size_t shown = 40;
  // Without a line feed find returns npos, the largest size, so the minimum is 40. The dots are
  // added only if something was cut.
  std::string start = text.substr(0, std::min(text.find('\n'), shown));
  if (start.size() < text.size()) start += "...";
  return std::runtime_error("quoted value opened on line " + std::to_string(line) +
                            " is not closed before the end of the file: " + start);
}

}  // namespace

MarkupTokenizer::MarkupTokenizer(const std::string& path) : MarkupTokenizer(FromText{}, readFile(path)) {}

// The FromText tag sets this constructor apart from the public one, which would take the string
// for a path.
MarkupTokenizer::MarkupTokenizer(FromText, std::string text)
    : input_(std::move(text)), specialChars_(kDefaultSpecialChars) {}

MarkupTokenizer MarkupTokenizer::fromText(std::string text) { return MarkupTokenizer(FromText{}, std::move(text)); }

void MarkupTokenizer::setMarkupMode() {
  specialChars_ = kMarkupSpecialChars;
}

int MarkupTokenizer::streamGet() {
  if (streamAtEnd()) return endOfInput;
  // The cast keeps byte 255 from becoming -1, which is endOfInput.
  return static_cast<unsigned char>(input_[position_++]);
}

int MarkupTokenizer::streamPeek() const {
  if (streamAtEnd()) return endOfInput;
  return static_cast<unsigned char>(input_[position_]);
}

void MarkupTokenizer::readChar() {
  prevPrevChar_ = prevChar_;
  prevChar_ = currChar_;
  if (pendingChars_.empty()) {
    currChar_ = streamGet();
  } else {
    currChar_ = pendingChars_.front();
    pendingChars_.pop_back();
  }
  nextChar_ = pendingChars_.empty() ? streamPeek() : pendingChars_.back();
}

// Moves the window one step back without touching position_. prevPrevChar_ keeps its value, so the
// window cannot be moved back twice in a row and stay correct.
void MarkupTokenizer::pushBackChar(int c) {
  pendingChars_.push_back(c);
  nextChar_ = c;
  currChar_ = prevChar_;
  prevChar_ = prevPrevChar_;
}

int MarkupTokenizer::lineOf(std::size_t offset) const {
  return 1 + static_cast<int>(std::count(input_.begin(), input_.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}

bool MarkupTokenizer::isSpecial(int c) const {
  // The lower bound keeps out endOfInput and the 0 the window starts with.
  return c > 0 && c < 256 && specialChars_.find(static_cast<char>(c)) != std::string::npos;
}

bool MarkupTokenizer::isTokenEnd() const {
  // A token also ends where word and other characters meet, so a="1" splits into a, = and "1",
  // while "--" stays together.
  return isWhiteSpace(nextChar_) || isSpecial(nextChar_) || isSpecial(currChar_) ||
         (isWordChar(currChar_) && !isWordChar(nextChar_)) ||
         (!isWordChar(currChar_) && isWordChar(nextChar_)) || nextChar_ == endOfInput;
}

bool MarkupTokenizer::isCommentEnd() const {
  if (isLineComment_) return currChar_ != '\\' && nextChar_ == '\n';
  return prevChar_ != '\\' && currChar_ == '*' && nextChar_ == '/';
}

bool MarkupTokenizer::isQuoteEnd() const {
  // A quote after a single backslash belongs to the string; after two backslashes it closes it.
  if (currChar_ == '\\' && prevChar_ != '\\') return false;
  return nextChar_ == (isSingleQuote_ ? '\'' : '"');
}

std::string MarkupTokenizer::readToken() {
  std::string token;
  while (isWhiteSpace(nextChar_) && nextChar_ != '\n') readChar();
  // On the very first call nextChar_ is still 0, so a special character opening the input is taken
  // by the loop below, where isTokenEnd returns it alone.
  if (isSpecial(nextChar_)) {
    readChar();
    return std::string(1, static_cast<char>(currChar_));
  }
  for (;;) {
    if (nextChar_ == endOfInput) return token;
    readChar();
    bool takenByComment = false;
    // After a backslash, a slash or quote is an ordinary character of the token.
    if (prevChar_ != '\\') {
      if (currChar_ == '/' && (nextChar_ == '*' || nextChar_ == '/')) {
        if (!token.empty()) {
          pushBackChar('/');
          return token;
        }
        // The comment's text is read and dropped; an open comment ends with the input.
        isLineComment_ = nextChar_ == '/';
        while (!isCommentEnd()) {
          if (streamAtEnd()) break;
          readChar();
        }
        // Steps onto the closing "/", which takenByComment then keeps out of the token.
        if (!isLineComment_) readChar();
        takenByComment = true;
      } else if (currChar_ == '\'' || currChar_ == '"') {
        // Only the same kind of quote closes the string, so "it's" stays one token.
        isSingleQuote_ = currChar_ == '\'';
        if (!token.empty()) {
          pushBackChar(currChar_);
          return token;
        }
        token = static_cast<char>(currChar_);
        // The stream stands just past the opening quote, also when it was read again.
        const std::size_t quoteAt = position_ - 1;
        while (!isQuoteEnd()) {
          if (nextChar_ == endOfInput) throw unclosedQuote(token, lineOf(quoteAt));
          readChar();
          token += static_cast<char>(currChar_);
        }
        readChar();
        token += static_cast<char>(currChar_);
        return token;
      }
    }
    // The end-of-input marker is no character: it only appears here for an empty input.
    if (!takenByComment && !isWhiteSpace(currChar_) && currChar_ != endOfInput) {
      token += static_cast<char>(currChar_);
    }
    if (isTokenEnd() && !token.empty()) return token;
  }
}

}  // namespace calvora
