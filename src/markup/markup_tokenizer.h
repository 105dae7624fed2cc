// Splits a configuration text into tokens: words, punctuation runs, special characters,
// quoted strings and line feeds, dropping "//" and "/* */" comments. Reads one character
// at a time through a four-character window and can give one character back.
#pragma once

#include <string>
#include <vector>

namespace calvora {

class MarkupTokenizer {
 public:
  static constexpr int endOfInput = -1;

  // Opens the file; throws std::runtime_error("can't open " + path) when it cannot be
  // opened. An empty path is refused the same way.
  explicit MarkupTokenizer(const std::string& path);

  // Reads the text as a file with that content would be read.
  static MarkupTokenizer fromText(std::string text);

  // Adds "<", ">" and "!" to the characters that are always tokens of their own.
  void setMarkupMode();

  // Returns the next token; the empty token when only blanks remain. Throws
  // std::runtime_error when a quoted string is still open at the end of the input.
  std::string readToken();

  // Gives c back: it is read again before the input continues.
  void pushBackChar(int c);

  bool atEnd() const { return nextChar_ == endOfInput; }

  // The 1-based line of the text read so far (where the last token ended, give or take
  // the one character read ahead).
  int currentLine() const { return lineOf(position_ > 0 ? position_ - 1 : 0); }

 private:
  struct FromText {};
  MarkupTokenizer(FromText, std::string text);

  int streamGet();
  int streamPeek() const;
  bool streamAtEnd() const { return position_ >= input_.size(); }
  void readChar();
  bool isSpecial(int c) const;
  int lineOf(std::size_t offset) const;
  bool isTokenEnd() const;
  bool isCommentEnd() const;
  bool isQuoteEnd() const;

  std::string input_;
  std::size_t position_ = 0;
  int prevPrevChar_ = 0;
  int prevChar_ = 0;
  int currChar_ = 0;
  int nextChar_ = 0;
  std::vector<int> pendingChars_;
  std::string specialChars_;
  bool isLineComment_ = false;
  bool isSingleQuote_ = false;
};

}  // namespace calvora
