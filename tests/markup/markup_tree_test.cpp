/*
 * Checks the tolerant reader that turns markup text into a tree of nodes, and the search for
 * elements by name in that tree. The reader tests fix how tags, attributes, text and comments are
 * split, including malformed input that is accepted, and the console texts of the errors that are
 * not. The search tests share one small document and a TagSearch that is reused between calls. The
 * last test builds a very deep tree to run both parts without recursion per level.
 */
#include "markup/markup_tree.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace calvora {
namespace {

using Attributes = std::vector<std::pair<std::string, std::string>>;

// type:name of each child, in order.
std::vector<std::string> childrenOf(const MarkupNode& node) {
  // Putting type and name into one string lets a single comparison check the kind, the name and
  // the order of the children.
  std::vector<std::string> described;
  for (const MarkupNode* child : node.children) described.push_back(child->type + ":" + child->name);
  return described;
}

using Described = std::vector<std::string>;

// Gives the text of a MarkupError, or "accepted" if there was none. Other exceptions pass through
// and fail the test.
std::string consoleTextOf(const std::string& text) {
  try {
    readMarkupText(text);
  } catch (const MarkupError& error) {
    return error.consoleText();
  }
  return "accepted";
}

// Even an empty text yields a root node, so callers can search the result without checking for
// null first.
TEST(MarkupTreeTest, RootIsTheDocument) {
  const MarkupDocument document = readMarkupText("");
  EXPECT_EQ(document.root->type, "Document");
  EXPECT_EQ(document.root->name, " ");
}

TEST(MarkupTreeTest, NodeWithoutTypeOrName) {
  const MarkupNode node;
  EXPECT_EQ(node.type, " No Node type is set yet");
  EXPECT_EQ(node.name, " No Node Name is set yet");
}

TEST(MarkupTreeTest, SelfClosingElementsKeepAttributesAndHaveNoChildren) {
  const MarkupDocument document = readMarkupText("<r>\n  <Inputs a=\"x\" b=\"y\"/>\n  <e/>\n</r>\n");
  ASSERT_EQ(childrenOf(*document.root), (Described{"Element:r"}));
  const MarkupNode& r = *document.root->children[0];
  ASSERT_EQ(childrenOf(r), (Described{"Element:Inputs", "Element:e"}));
  // The quotes stay in the attribute values; removing them is left to the code that reads the
  // settings.
  EXPECT_EQ(r.children[0]->attributes, (Attributes{{"a", "\"x\""}, {"b", "\"y\""}}));
  EXPECT_TRUE(r.children[0]->children.empty());
  EXPECT_TRUE(r.children[1]->attributes.empty());
}

TEST(MarkupTreeTest, StartTagAttributesAndChildrenUntilItsEndTag) {
  const MarkupDocument document = readMarkupText("<s a=\"1\"><x/><y/></s><z/>");
  ASSERT_EQ(childrenOf(*document.root), (Described{"Element:s", "Element:z"}));
  EXPECT_EQ(document.root->children[0]->attributes, (Attributes{{"a", "\"1\""}}));
  EXPECT_EQ(childrenOf(*document.root->children[0]), (Described{"Element:x", "Element:y"}));
}

// The name in an end tag is not compared with the open element: </c> closes b, so d becomes a
// child of a and not of b.
TEST(MarkupTreeTest, MisspeltEndTagClosesTheOpenElement) {
  const MarkupDocument document = readMarkupText("<a><b></c><d/></a>");
  ASSERT_EQ(childrenOf(*document.root), (Described{"Element:a"}));
  EXPECT_EQ(childrenOf(*document.root->children[0]), (Described{"Element:b", "Element:d"}));
}

TEST(MarkupTreeTest, TextCommentAndInstructionNodes) {
  const MarkupDocument document =
      readMarkupText("<?xml version=\"1.0\"?>\n<!-- a b -->\n<t>x y.z</t>\t \n<u/>  ");
  // Names are put together again from the pieces of the text, so spacing is not preserved: blanks
  // appear around the equals sign, the one after <!-- disappears, and "x y.z" becomes "xy.z".
  // Whitespace between t and u gives no node, but the blanks at the end of the text give a text
  // node with a single blank.
  EXPECT_EQ(childrenOf(*document.root),
            (Described{"PreProcessingInstruction:<?xml version = \"1.0\" ?>", "XmlComment:<!--a b -->",
                       "Element:t", "Element:u", "TextNode: "}));
  EXPECT_EQ(childrenOf(*document.root->children[2]), (Described{"TextNode: xy.z"}));
}

TEST(MarkupTreeTest, AttributeForms) {
  const auto attributesOf = [](const std::string& tag) { return readMarkupText(tag).root->children.at(0)->attributes; };
  // The slash takes the place of the equals sign, and the following > is then taken as the value.
  EXPECT_EQ(attributesOf("<a b/>"), (Attributes{{"b", ">"}}));
  EXPECT_EQ(attributesOf("<a b=-5/>"), (Attributes{{"b", "5"}}));
  // An attribute takes a name, one piece in place of the equals sign, and a value. After b = 0 the
  // remaining pieces are . 5 c = "1" / and so the next attributes are (".", c) and ("=", /), with
  // 5 and "1" skipped.
  EXPECT_EQ(attributesOf("<a b=0.5 c=\"1\"/>"), (Attributes{{"b", "0"}, {".", "c"}, {"=", "/"}}));
  EXPECT_EQ(attributesOf("<a b='5'>"), (Attributes{{"b", "'5'"}}));
}

// The apostrophe in don't opens a quoted value that ends only at the apostrophe in the second
// comment. The element a lies inside it, so a single comment node remains.
TEST(MarkupTreeTest, QuoteInCommentSwallowsTheFollowingTag) {
  const MarkupDocument document = readMarkupText("<!-- don't -->\n<a/>\n<!-- ' -->");
  ASSERT_EQ(document.root->children.size(), 1u);
  EXPECT_EQ(document.root->children[0]->type, "XmlComment");
}

TEST(MarkupTreeTest, ErrorsAndTheirConsoleTexts) {
  // A tag cut short names its element, the attribute without a value and the line.
  EXPECT_EQ(consoleTextOf("<a b>"),
            "The configuration's element a (line 1): attribute b has no value; write it as name=\"value\".\n");
  EXPECT_EQ(consoleTextOf("<a/>\n<"), "The configuration ends within a tag (line 2): a \"<\" without an element name.\n");
  EXPECT_EQ(consoleTextOf("<a b=\"x\" c>"),
            "The configuration's element a (line 1): attribute c has no value; write it as name=\"value\".\n");
  EXPECT_EQ(consoleTextOf("<a></a>\n</a>"),
            "More end tags than start tags: the end tag </a> (line 2) closes no open element.\n");
  EXPECT_EQ(consoleTextOf("</a>"), "More end tags than start tags: the end tag </a> (line 1) closes no open element.\n");
  EXPECT_EQ(consoleTextOf("<a b=\"x/>"),
            "\n  quoted value opened on line 1 is not closed before the end of the file: \"x/>\n\n");
  // The counterpart to the errors: a closed value and a matching end tag pass.
  EXPECT_EQ(consoleTextOf("<a b=\"x\"></a>\n"), "accepted");
}

TEST(MarkupTreeTest, FileThatCannotBeOpenedIsAReadFailure) {
  try {
    readMarkupFile("/nonexistent/config.xml");
    ADD_FAILURE();
  } catch (const MarkupError& error) {
    EXPECT_EQ(error.consoleText(), "\n  can't open /nonexistent/config.xml\n\n");
  }
  try {
    readMarkupFile("");
    ADD_FAILURE();
  } catch (const MarkupError& error) {
    EXPECT_EQ(error.consoleText(), "\n  can't open \n\n");
  }
}

class TagSearchTest : public ::testing::Test {
 protected:
  std::vector<MarkupNode*> find(const std::string& tag) {
    return findElementsByTagName(document_.root, tag, search_, console_);
  }
  // Holds near misses for the name Inputs: a text node with the same text, an element in lower
  // case and the shorter Input. The deep element comes before the shallow one in the text.
  MarkupDocument document_ = readMarkupText(
      "<r><x><Inputs a=\"deep\"/><y>Inputs</y></x><Inputs a=\"shallow\"/><inputs a=\"case\"/></r><Input/>");
  TagSearch search_;
  std::ostringstream console_;
};

TEST_F(TagSearchTest, ElementsInDocumentOrderExactName) {
  const auto found = find("Inputs");
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0]->attributes.at(0).second, "\"deep\"");
  EXPECT_EQ(found[1]->attributes.at(0).second, "\"shallow\"");
  // A second search with the same TagSearch must not add its results to those of the first.
  EXPECT_EQ(find("Inputs"), found);
  EXPECT_EQ(console_.str(), "");
  // The document node, seven elements and one text node. After two searches the number is still 9
  // and not 18, so nodes do not pile up from one call to the next.
  EXPECT_EQ(search_.visitedNodes.size(), 9u);
}

TEST_F(TagSearchTest, MissingTagPrintsEveryTime) {
  EXPECT_TRUE(find("Outputs").empty());
  EXPECT_TRUE(find(" xy").empty());
  // The message comes once for each failed search, even though both use the same TagSearch.
  EXPECT_EQ(console_.str(),
            "No Element with the specified tag name can be found in the tree\n"
            "No Element with the specified tag name can be found in the tree\n");
}

// A null root is reported with its own message and gives an empty result, not an exception.
TEST_F(TagSearchTest, NoRoot) {
  EXPECT_TRUE(findElementsByTagName(nullptr, "Inputs", search_, console_).empty());
  EXPECT_EQ(console_.str(), "Root is set to NULL\n");
}

TEST(MarkupTreeTest, DeepNestingNeedsNoDeepCallStack) {
  std::string text;
  // None of these elements is closed, which the reader accepts. Reading, searching and finally
  // releasing the tree all meet 200000 levels, where one nested call per level could exhaust the
  // stack.
  for (int i = 0; i < 200000; ++i) text += "<a>";
  text += "<Inputs/>";
  MarkupDocument document = readMarkupText(text);
  TagSearch search;
  std::ostringstream console;
  EXPECT_EQ(findElementsByTagName(document.root, "Inputs", search, console).size(), 1u);
}

}  // namespace
}  // namespace calvora
