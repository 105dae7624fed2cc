/*
 * Builds a tree from markup parts and searches it by tag name. readMarkupTree reads a part and
 * attaches it to the innermost open element, the last entry of openElements; start tags push onto
 * that stack and end tags pop from it. The document owns the nodes in a deque, and the tree, the
 * stack and the search lists hold plain pointers into it. Exceptions from reading a part and from
 * attaching one both become MarkupError, with different console texts.
 */
#include "markup/markup_tree.h"

#include <cstdlib>
#include <iostream>

namespace calvora {

namespace {

MarkupError readFailure(const std::string& message) { return MarkupError(message, "\n  " + message + "\n\n"); }

MarkupError buildFailure(const std::string& message) { return MarkupError(message, message + "\n"); }

// The text of a comment or processing instruction, rebuilt from its tokens.
std::string rebuiltText(const XmlParts& part) {
  std::string text;
  const auto count = static_cast<std::ptrdiff_t>(part.tokenCount());
  // Each step adds the separator that follows token i, then token i + 1. The tokens < ! -- two
  // words -- > give "<!--two words -->": no blank after "<", "!" or "--", one after each word.
  for (std::ptrdiff_t i = 0; i + 1 < count; ++i) {
    const std::string& token = part.tokenAt(i);
    if (token == "<") {
      text += "<";
    } else if (token != "!" && token != "?" && token != "--") {
      text += " ";
    }
    text += part.tokenAt(i + 1);
  }
  return text;
}

// A tag that ends before its element name or an attribute's value: the element, the
// attribute and the line where the tag starts.
[[noreturn]] void refuseCutTag(const XmlParts& part, const MarkupTokenizer& source, std::ptrdiff_t attribute) {
  const std::string where = " (line " + std::to_string(source.currentLine()) + ")";
  if (part.tokenCount() < 2) {
    throw buildFailure("The configuration ends within a tag" + where + ": a \"<\" without an element name.");
  }
  throw buildFailure("The configuration's element " + part.tokenAt(1) + where + ": attribute " +
                     part.tokenAt(attribute) + " has no value; write it as name=\"value\".");
}

void addTag(MarkupDocument& document, MarkupNode& parent, const XmlParts& part, const MarkupTokenizer& source) {
  const auto tokens = static_cast<std::ptrdiff_t>(part.tokenCount());
  // refuseCutTag does not return, so a second token is certain from here on.
  if (tokens < 2) refuseCutTag(part, source, 0);
  const std::string& second = part.tokenAt(1);
  if (second == "!") {
    parent.children.push_back(&document.makeNode("XmlComment", rebuiltText(part)));
  } else if (second == "?") {
    parent.children.push_back(&document.makeNode("PreProcessingInstruction", rebuiltText(part)));
  } else if (second == "/") {
    // End tags are not matched against the open element; only the document may not close.
    if (document.openElements.size() <= 1) {
      const std::string name = tokens > 2 && part.tokenAt(2) != ">" ? part.tokenAt(2) : std::string();
      throw buildFailure("More end tags than start tags: the end tag </" + name + "> (line " +
                         std::to_string(source.currentLine()) + ") closes no open element.");
    }
    document.openElements.pop_back();
  } else {
    MarkupNode& element = document.makeNode("Element", second);
    const auto count = static_cast<std::ptrdiff_t>(part.tokenCount());
    // In <a/> the last token but one is "/", so the element gets no children and is not opened. In
    // <a> it is the name.
    if (part.tokenAt(count - 2) != "/") document.openElements.push_back(&element);
    // Attributes are name, "=" (not checked), value.
    for (std::ptrdiff_t k = 2; k < count && part.tokenAt(k) != ">" && part.tokenAt(k) != "/"; k += 3) {
      // Also catches a name directly before ">": <a x> has 4 tokens, and with k = 2 the value
      // would be token 4.
      if (k + 2 >= count) refuseCutTag(part, source, k);
      // A quoted value is a single token, which the step of 3 relies on. An unquoted 15.5 is three
      // tokens, so the next name would be taken from ".".
      element.attributes.emplace_back(part.tokenAt(k), part.tokenAt(k + 2));
    }
    parent.children.push_back(&element);
  }
}

}  // namespace

void exitWithMarkupError(const MarkupError& error) {
  std::cout << error.consoleText() << std::flush;
  std::exit(2);
}

// nodes is declared before root and therefore already exists when makeNode adds to it.
MarkupDocument::MarkupDocument() : root(&makeNode("Document", " ")) {}

MarkupNode& MarkupDocument::makeNode(std::string type, std::string name) {
  // Adding at the end of a deque leaves existing elements where they are, so pointers to earlier
  // nodes stay valid; a vector could move them.
  MarkupNode& node = nodes.emplace_back();
  node.type = std::move(type);
  node.name = std::move(name);
  return node;
}

void addPartToTree(MarkupDocument& document, MarkupNode& parent, const XmlParts& part,
                   const MarkupTokenizer& source) {
  try {
    if (part.tokenAt(0) == "<") {
      addTag(document, parent, part, source);
    } else {
      parent.children.push_back(&document.makeNode("TextNode", part.joinTokens()));
    }
  } catch (const MarkupError&) {
    // MarkupError is itself a std::exception, so it has to be caught first to keep its own console
    // text.
    throw;
  } catch (const std::exception& error) {
    throw buildFailure(error.what());
  }
}

MarkupDocument readMarkupTree(MarkupTokenizer& tokenizer) {
  tokenizer.setMarkupMode();
  MarkupDocument document;
  document.openElements.push_back(document.root);
  XmlParts parts(tokenizer);
  for (;;) {
    bool partRead = false;
    try {
      // Only the reading stands in this try block, so errors from addPartToTree do not get the
      // console text of a read failure.
      partRead = parts.readPart();
    } catch (const std::exception& error) {
      throw readFailure(error.what());
    }
    if (!partRead) break;
    addPartToTree(document, *document.openElements.back(), XmlParts(parts), tokenizer);
  }
  return document;
}

MarkupDocument readMarkupFile(const std::string& path) {
  try {
    MarkupTokenizer tokenizer(path);
    return readMarkupTree(tokenizer);
  } catch (const MarkupError&) {
    // Without this, a build failure would be wrapped again as a read failure and printed
    // differently.
    throw;
  } catch (const std::exception& error) {
    throw readFailure(error.what());
  }
}

MarkupDocument readMarkupText(const std::string& text) {
  MarkupTokenizer tokenizer = MarkupTokenizer::fromText(text);
  return readMarkupTree(tokenizer);
}

std::vector<MarkupNode*> findElementsByTagName(MarkupNode* root, const std::string& tagName, TagSearch& search,
                                               std::ostream& console) {
  // Cleared before the test for a null root, so no results of an earlier search remain in either
  // case.
  search.visitedNodes.clear();
  search.matchedElements.clear();
  if (root == nullptr) {
    console << "Root is set to NULL" << '\n';
    return {};
  }

  // Pre-order walk with an explicit stack, so deep nesting cannot exhaust the call stack.
  search.visitedNodes.push_back(root);
  std::vector<std::pair<MarkupNode*, std::size_t>> path{{root, 0}};
  while (!path.empty()) {
    // These are references into path. The emplace_back below may move its entries, so nextChild is
    // advanced before it and neither name is used after it.
    auto& [node, nextChild] = path.back();
    if (nextChild == node->children.size()) {
      path.pop_back();
      continue;
    }
    MarkupNode* child = node->children[nextChild++];
    // Noting a node when it is first reached gives document order: a root with children A and C,
    // where A holds B, yields root, A, B, C.
    search.visitedNodes.push_back(child);
    path.emplace_back(child, 0);
  }

  for (MarkupNode* node : search.visitedNodes) {
    if (node->type == "Element" && node->name == tagName) search.matchedElements.push_back(node);
  }
  if (search.matchedElements.empty()) {
    console << "No Element with the specified tag name can be found in the tree" << '\n';
  }
  return search.matchedElements;
}

}  // namespace calvora
