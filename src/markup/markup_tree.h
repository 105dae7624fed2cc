// The document tree of a configuration text: nodes made from markup parts, the stack
// of open elements while reading, and the search of elements by tag name. Errors are
// thrown as MarkupError, which carries the exact console text; exitWithMarkupError
// prints it and ends the process with status 2.
#pragma once

#include <cstdint>
#include <deque>
#include <iosfwd>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "markup/markup_tokenizer.h"
#include "markup/xml_parts.h"

namespace calvora {

// A configuration that cannot be read. consoleText() is what the user is shown.
class MarkupError : public std::runtime_error {
 public:
  MarkupError(const std::string& message, std::string consoleText)
      : std::runtime_error(message), consoleText_(std::move(consoleText)) {}
  const std::string& consoleText() const { return consoleText_; }

 private:
  std::string consoleText_;
};

// Prints the error's console text and ends the process with status 2.
[[noreturn]] void exitWithMarkupError(const MarkupError& error);

struct MarkupNode {
  // "Document", "Element", "TextNode", "XmlComment" or "PreProcessingInstruction".
  std::string type = " No Node type is set yet";
  // Tag name of an element; content of a text, comment or instruction; " " for the document.
  std::string name = " No Node Name is set yet";
  std::vector<MarkupNode*> children;
  // (name, value) in the order written; values keep their quotes.
  std::vector<std::pair<std::string, std::string>> attributes;
};

// Owns every node; root is the node of type "Document".
struct MarkupDocument {
  MarkupDocument();
  MarkupDocument(MarkupDocument&&) = default;
  MarkupDocument& operator=(MarkupDocument&&) = default;

  MarkupNode& makeNode(std::string type, std::string name);

  std::deque<MarkupNode> nodes;
  MarkupNode* root = nullptr;
  std::vector<MarkupNode*> openElements;
};

// Adds the node made from the part to parent (an end tag closes the open element
// instead). Throws MarkupError with the console text message + "\n" for a tag that
// ends too early (naming the element, the attribute and the line of source where the
// part ends) and for an end tag with no element open.
void addPartToTree(MarkupDocument& document, MarkupNode& parent, const XmlParts& part,
                   const MarkupTokenizer& source);

// Reads every part of the tokenizer (switched to markup mode here) into a new tree.
// A failure while reading throws MarkupError with the console text "\n  " + message + "\n\n".
MarkupDocument readMarkupTree(MarkupTokenizer& tokenizer);

// readMarkupTree of the file at path; a file that cannot be opened throws as a read failure.
MarkupDocument readMarkupFile(const std::string& path);
MarkupDocument readMarkupText(const std::string& text);

// Scratch lists of the tag search, kept from one search to the next.
struct TagSearch {
  std::vector<MarkupNode*> visitedNodes;
  std::vector<MarkupNode*> matchedElements;
};

// Elements whose name is exactly tagName, in document order. Prints
// "Root is set to NULL" (and returns no element) without a root, and
// "No Element with the specified tag name can be found in the tree" when none matches.
std::vector<MarkupNode*> findElementsByTagName(MarkupNode* root, const std::string& tagName, TagSearch& search,
                                               std::ostream& console);

}  // namespace calvora
