/*
 * Gathers tokens until a tag closes or the next one opens; that next "<" goes back to the
 * tokenizer, so the following call begins with it.
 */
#include "markup/xml_parts.h"

#include <stdexcept>

namespace calvora {

bool XmlParts::readPart() {
  tokens_.clear();
  for (;;) {
    if (tokenizer_->atEnd()) return !tokens_.empty();
    std::string token = tokenizer_->readToken();
    if (!tokens_.empty() && token == "<") {
      tokenizer_->pushBackChar('<');
      return true;
    }
    const bool isTagEnd = token == ">";
    // Dropped newlines leave the list empty, so newlines alone before the end of the text give
    // false.
    if (token != "\n") tokens_.push_back(std::move(token));
    if (isTagEnd) return true;
  }
}

const std::string& XmlParts::tokenAt(std::ptrdiff_t index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= tokens_.size()) {
    throw std::out_of_range("XmlParts index out of range");
  }
  return tokens_[static_cast<std::size_t>(index)];
}

std::string XmlParts::joinTokens() const {
  if (tokens_.empty()) return {};
  std::string joined = " ";
  for (const std::string& token : tokens_) {
    if (token != "\n") joined += token;
  }
  return joined;
}

}  // namespace calvora
