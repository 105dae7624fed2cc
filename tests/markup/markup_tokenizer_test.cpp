/*
 * Checks how text is cut into tokens, mostly in markup mode, where characters such as < and /
 * stand alone. A table of inputs with their expected tokens covers quotes, escapes, comments and
 * blanks, and separate tests cover the default mode, pushed-back characters and failures. Tokens
 * are drawn by calling readToken until atEnd, and an unclosed quote or an unopenable file is
 * reported as a std::runtime_error.
 */
#include "markup/markup_tokenizer.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace calvora {
namespace {

using Tokens = std::vector<std::string>;

// Asks atEnd before every read. Input that stops in blanks or in an open block comment is not yet
// at its end after the last word, so one more read adds an empty token; empty input gives just
// that one.
Tokens tokenize(const std::string& text, bool markupMode = true) {
  MarkupTokenizer tokenizer = MarkupTokenizer::fromText(text);
  if (markupMode) tokenizer.setMarkupMode();
  Tokens tokens;
  while (!tokenizer.atEnd()) tokens.push_back(tokenizer.readToken());
  return tokens;
}

struct TokenCase {
  // Becomes part of the test name, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  std::string text;
  Tokens tokens;
};

class TokenizerCases : public ::testing::TestWithParam<TokenCase> {};

TEST_P(TokenizerCases, GivesTheTokens) { EXPECT_EQ(tokenize(GetParam().text), GetParam().tokens); }

// Other punctuation joins into runs, which is why a=-5 gives "=-" and 5. A backslash before a
// quote keeps it from closing the value: "D:\" x" is one token up to the third quote, while in
// "D:\\" the backslash is itself escaped and the quote closes. Two slashes drop the rest of the
// line together with its newline, even after a colon, so an unquoted web address loses everything
// behind http and the colon.
INSTANTIATE_TEST_SUITE_P(
    MarkupMode, TokenizerCases,
    ::testing::Values(
        TokenCase{"QuotedFolder", R"(a="D:\Data\Run 1")", {"a", "=", R"("D:\Data\Run 1")"}},
        TokenCase{"TrailingBackslashRunsOn", R"("D:\" x" y)", {R"("D:\" x")", "y"}},
        TokenCase{"EscapedBackslashCloses", R"("D:\\" x)", {R"("D:\\")", "x"}},
        TokenCase{"EmptyQuotes", R"(a="")", {"a", "=", R"("")"}},
        TokenCase{"SingleQuotes", "a='x \"y'", {"a", "=", "'x \"y'"}},
        TokenCase{"PeriodSplitsNumber", "12.5", {"12", ".", "5"}},
        TokenCase{"SignIsItsOwnToken", "-3", {"-", "3"}},
        TokenCase{"EqualsJoinsSign", "a=-5", {"a", "=-", "5"}},
        TokenCase{"LineCommentDropsRestOfLine", "ab//cd ef\ngh", {"ab", "gh"}},
        TokenCase{"ColonBeforeSlashes", "http://x.org\ny", {"http", ":", "y"}},
        TokenCase{"BlockComment", "a/* x\ny */b", {"a", "b"}},
        TokenCase{"OpenBlockCommentEndsWithInput", "a /* x", {"a", ""}},
        TokenCase{"CarriageReturnIsBlank", "a\r\nb", {"a", "\n", "b"}},
        TokenCase{"WordWithUnderscoreAndDigit", "a_1b", {"a_1b"}},
        TokenCase{"DashSplitsWords", "a-b", {"a", "-", "b"}},
        TokenCase{"CommentClose", "x -->", {"x", "--", ">"}},
        TokenCase{"FirstTokenFromStart", "<a b>", {"<", "a", "b", ">"}},
        TokenCase{"MarkupSpecials", "<!--a-->", {"<", "!", "--", "a", "--", ">"}},
        TokenCase{"SelfClosingSlash", "<a/>", {"<", "a", "/", ">"}},
        TokenCase{"EndTag", "</a>", {"<", "/", "a", ">"}},
        TokenCase{"Instruction", "<?x?>", {"<", "?", "x", "?", ">"}},
        TokenCase{"SpecialsSplitText", "a(b)[c]{d};e", {"a", "(", "b", ")", "[", "c", "]", "{", "d", "}", ";", "e"}},
        TokenCase{"BackslashKeepsQuoteInToken", R"(a\"b)", {"a", R"(\")", "b"}},
        TokenCase{"BackslashKeepsSlashes", R"(a\//b)", {"a", R"(\//)", "b"}},
        TokenCase{"BackslashDoesNotEscapeSpecial", R"(a\<)", {"a", "\\", "<"}},
        TokenCase{"QuoteAfterPunctuation", R"(="x")", {"=", R"("x")"}},
        TokenCase{"HighBytesArePunctuation", "a\xC3\xA9z", {"a", "\xC3\xA9", "z"}},
        TokenCase{"TrailingBlanks", "a  ", {"a", ""}},
        TokenCase{"EmptyInput", "", {""}}),
    [](const ::testing::TestParamInfo<TokenCase>& info) { return std::string(info.param.name); });

// Without markup mode, <!-- stays one run of punctuation. The period and the newline are still
// separate tokens.
TEST(MarkupTokenizerTest, DefaultModeKeepsMarkupCharactersInRuns) {
  EXPECT_EQ(tokenize("<!--a-->", false), (Tokens{"<!--", "a", "-->"}));
  EXPECT_EQ(tokenize("a.b\n", false), (Tokens{"a", ".", "b", "\n"}));
}

TEST(MarkupTokenizerTest, PushedBackCharacterIsReadAgain) {
  MarkupTokenizer tokenizer = MarkupTokenizer::fromText("<a>");
  tokenizer.setMarkupMode();
  EXPECT_EQ(tokenizer.readToken(), "<");
  // Puts back the character just read, so the next token is "<" again and the rest of the input
  // follows unchanged.
  tokenizer.pushBackChar('<');
  EXPECT_FALSE(tokenizer.atEnd());
  EXPECT_EQ(tokenizer.readToken(), "<");
  EXPECT_EQ(tokenizer.readToken(), "a");
  EXPECT_EQ(tokenizer.readToken(), ">");
  EXPECT_TRUE(tokenizer.atEnd());
  // Reading past the end is allowed and gives an empty token.
  EXPECT_EQ(tokenizer.readToken(), "");
}

TEST(MarkupTokenizerTest, OpenQuoteAtEndOfInputIsRefused) {
  // The quote must be closed by its own kind and not by an escaped one: in 'ab" the double quote
  // is plain content, and in the last text \" does not close the value.
  for (const std::string text : {"a=\"abc", "\"", "a=\"x\\", "'ab\"", "\"D:\\\" x"}) {
    MarkupTokenizer tokenizer = MarkupTokenizer::fromText(text);
    tokenizer.setMarkupMode();
    try {
      while (!tokenizer.atEnd()) tokenizer.readToken();
      ADD_FAILURE() << "accepted: " << text;
    } catch (const std::runtime_error& error) {
      // Searching backwards from position 0 can match only at the start, so this tests the prefix
      // and leaves the excerpt open.
      EXPECT_EQ(std::string(error.what()).rfind("quoted value opened on line 1 is not closed before the end of the file: ", 0), 0u);
    }
  }
}

TEST(MarkupTokenizerTest, OpenQuoteMessageShowsTheStartOfTheValue) {
  // The excerpt ends with the line on which the value opened and gets "..." because more input
  // follows; none of the 60 x characters may show.
  MarkupTokenizer tokenizer = MarkupTokenizer::fromText("\"D:\\Data\\\"/>\n" + std::string(60, 'x'));
  tokenizer.setMarkupMode();
  EXPECT_THROW(
      {
        try {
          tokenizer.readToken();
        } catch (const std::runtime_error& error) {
          EXPECT_STREQ(error.what(), "quoted value opened on line 1 is not closed before the end of the file: \"D:\\Data\\\"/>...");
          // Rethrown so that the outer check sees the exception and its type as well.
          throw;
        }
      },
      std::runtime_error);
}

// The constructor itself throws. An empty path gives a message that ends in a blank.
TEST(MarkupTokenizerTest, FileThatCannotBeOpened) {
  try {
    MarkupTokenizer tokenizer("/nonexistent/folder/config.xml");
    ADD_FAILURE();
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "can't open /nonexistent/folder/config.xml");
  }
  try {
    MarkupTokenizer tokenizer("");
    ADD_FAILURE();
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "can't open ");
  }
}

}  // namespace
}  // namespace calvora
