#include "markup/xml_parts.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace calvora {
namespace {

using Parts = std::vector<std::vector<std::string>>;

Parts readParts(const std::string& text) {
  MarkupTokenizer tokenizer = MarkupTokenizer::fromText(text);
  tokenizer.setMarkupMode();
  XmlParts part(tokenizer);
  Parts parts;
  while (part.readPart()) {
    std::vector<std::string> tokens;
    for (std::size_t i = 0; i < part.tokenCount(); ++i) tokens.push_back(part.tokenAt(static_cast<std::ptrdiff_t>(i)));
    parts.push_back(tokens);
  }
  return parts;
}

TEST(XmlPartsTest, TagsAndTextBetweenThem) {
  EXPECT_EQ(readParts("<a x=\"1\">\n  text here\n</a>\n"),
            (Parts{{"<", "a", "x", "=", "\"1\"", ">"}, {"text", "here"}, {"<", "/", "a", ">"}}));
  EXPECT_EQ(readParts("ab<c>"), (Parts{{"ab"}, {"<", "c", ">"}}));
  EXPECT_EQ(readParts("<c>  "), (Parts{{"<", "c", ">"}, {""}}));
  EXPECT_EQ(readParts("\n<a>\n\n"), (Parts{{"<", "a", ">"}}));
  // Before the first character is read the lookahead is 0, not a blank: line feeds at
  // the very start are taken as blanks of the first token, which here stays empty.
  EXPECT_EQ(readParts("\n\n"), (Parts{{""}}));
  EXPECT_EQ(readParts("<a"), (Parts{{"<", "a"}}));
}

TEST(XmlPartsTest, JoinedTokensAndCopiesThatShareTheTokenizer) {
  MarkupTokenizer tokenizer = MarkupTokenizer::fromText("<Ab x=\"1\">\ncD Ab<e>");
  tokenizer.setMarkupMode();
  XmlParts part(tokenizer);
  EXPECT_EQ(part.joinTokens(), "");
  ASSERT_TRUE(part.readPart());
  EXPECT_EQ(part.joinTokens(), " <Abx=\"1\">");
  const XmlParts copy(part);
  ASSERT_TRUE(part.readPart());
  EXPECT_EQ(part.joinTokens(), " cDAb");
  EXPECT_EQ(copy.tokenCount(), 6u);  // the copy keeps its tokens
  XmlParts reader(copy);
  ASSERT_TRUE(reader.readPart());  // and reads on where the tokenizer is
  EXPECT_EQ(reader.joinTokens(), " <e>");
  EXPECT_FALSE(part.readPart());
  EXPECT_EQ(part.tokenCount(), 0u);
}

TEST(XmlPartsTest, IndexOutsideTheTokens) {
  MarkupTokenizer tokenizer = MarkupTokenizer::fromText("a");
  XmlParts part(tokenizer);
  ASSERT_TRUE(part.readPart());
  ASSERT_EQ(part.tokenCount(), 1u);
  for (std::ptrdiff_t index : {-1, 1, 5}) {
    try {
      part.tokenAt(index);
      ADD_FAILURE() << index;
    } catch (const std::exception& error) {
      EXPECT_STREQ(error.what(), "XmlParts index out of range");
    }
  }
}

}  // namespace
}  // namespace calvora
