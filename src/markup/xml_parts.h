// Groups the tokens of a configuration text into markup parts: a tag from "<" to ">",
// or a run of text between tags, read from a MarkupTokenizer.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "markup/markup_tokenizer.h"

namespace calvora {

class XmlParts {
 public:
  // The tokenizer is shared by copies of the part, not owned.
  explicit XmlParts(MarkupTokenizer& tokenizer) : tokenizer_(&tokenizer) {}

  // Clears the tokens and reads the next part; false when no part is left.
  bool readPart();
  std::size_t tokenCount() const { return tokens_.size(); }
  // Throws std::out_of_range("XmlParts index out of range") outside 0 .. count - 1.
  const std::string& tokenAt(std::ptrdiff_t index) const;
  // " " followed by every token but "\n", with nothing between; empty without tokens.
  std::string joinTokens() const;

 private:
  MarkupTokenizer* tokenizer_;
  std::vector<std::string> tokens_;
};

}  // namespace calvora
