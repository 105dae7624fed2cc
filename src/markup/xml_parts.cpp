#include "markup/xml_parts.h"

#include <algorithm>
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

std::size_t XmlParts::indexOfToken(const std::string& text) const {
  return static_cast<std::size_t>(std::find(tokens_.begin(), tokens_.end(), text) - tokens_.begin());
}

void XmlParts::appendToken(const std::string& text) { tokens_.push_back(text); }

bool XmlParts::removeToken(const std::string& text) {
  auto found = std::find(tokens_.begin(), tokens_.end(), text);
  if (found == tokens_.end()) return false;
  tokens_.erase(found);
  return true;
}

std::size_t XmlParts::lowercaseTokens() {
  for (std::string& token : tokens_) {
    for (char& c : token) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
  }
  return tokens_.size();
}

void XmlParts::dropLeadingLineEnds() {
  auto firstKept = std::find_if(tokens_.begin(), tokens_.end(), [](const std::string& t) { return t != "\n"; });
  tokens_.erase(tokens_.begin(), firstKept);
}

void XmlParts::clearTokens() { tokens_.clear(); }

std::string XmlParts::joinTokens() const {
  if (tokens_.empty()) return {};
  std::string joined = " ";
  for (const std::string& token : tokens_) {
    if (token != "\n") joined += token;
  }
  return joined;
}

}  // namespace calvora
