// Groups the tokens of a configuration text into markup parts: a tag from "<" to ">",
// or a run of text between tags. ITokCollection is the token collection interface;
// XmlParts implements it over a MarkupTokenizer.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "markup/markup_tokenizer.h"

namespace calvora {

class ITokCollection {
 public:
  // Clears the collection and reads the next part; false when no part is left.
  virtual bool readPart() = 0;
  virtual std::size_t tokenCount() const = 0;
  // Throws std::out_of_range("XmlParts index out of range") outside 0 .. count - 1.
  virtual const std::string& tokenAt(std::ptrdiff_t index) const = 0;
  // The token count when no token equals the text.
  virtual std::size_t indexOfToken(const std::string& text) const = 0;
  virtual void appendToken(const std::string& text) = 0;
  virtual bool removeToken(const std::string& text) = 0;
  virtual std::size_t lowercaseTokens() = 0;
  virtual void dropLeadingLineEnds() = 0;
  virtual void clearTokens() = 0;
  // " " followed by every token but "\n", with nothing between; empty without tokens.
  virtual std::string joinTokens() const = 0;
  virtual ~ITokCollection() = default;
};

class XmlParts : public ITokCollection {
 public:
  // The tokenizer is shared by copies of the part, not owned.
  explicit XmlParts(MarkupTokenizer& tokenizer) : tokenizer_(&tokenizer) {}

  bool readPart() override;
  std::size_t tokenCount() const override { return tokens_.size(); }
  const std::string& tokenAt(std::ptrdiff_t index) const override;
  std::size_t indexOfToken(const std::string& text) const override;
  void appendToken(const std::string& text) override;
  bool removeToken(const std::string& text) override;
  std::size_t lowercaseTokens() override;
  void dropLeadingLineEnds() override;
  void clearTokens() override;
  std::string joinTokens() const override;

 private:
  MarkupTokenizer* tokenizer_;
  std::vector<std::string> tokens_;
};

}  // namespace calvora
