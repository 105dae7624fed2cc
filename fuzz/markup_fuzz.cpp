// Fuzz target of the configuration reader: arbitrary bytes go through the tokenizer in
// both modes, the markup parts and their copies, the tree builder, the tag search and
// every ConfigFile accessor. Refusals are expected; crashes, hangs and sanitizer
// reports are findings.
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "markup/config_file.h"
#include "markup/markup_tokenizer.h"
#include "markup/markup_tree.h"
#include "markup/xml_parts.h"

namespace {

using namespace calvora;

// Writes to a volatile count as side effects, so the compiler has to keep the work whose results
// end up here and nowhere else.
volatile std::size_t sink;

void consume(const std::string& text) { sink = sink + text.size(); }
// The comparison is false only for NaN, so NaN adds 0 and any other value adds 1. Casting the
// value itself would be undefined for NaN, negative or huge numbers.
void consume(double value) { sink = sink + static_cast<std::size_t>(value == value); }

void tokenizeAll(const std::string& text, bool markupMode) {
  MarkupTokenizer tokenizer = MarkupTokenizer::fromText(text);
  if (markupMode) tokenizer.setMarkupMode();
  // A refusal ends the loop for this text; tokens read before it have already been consumed.
  try {
    while (!tokenizer.atEnd()) consume(tokenizer.readToken());
  } catch (const std::runtime_error&) {
  }
}

void readAllParts(const std::string& text) {
  MarkupTokenizer tokenizer = MarkupTokenizer::fromText(text);
  tokenizer.setMarkupMode();
  XmlParts parts(tokenizer);
  try {
    while (parts.readPart()) {
      XmlParts copy(parts);
      consume(copy.joinTokens());
      // The cast comes before the subtraction so that an empty part asks for index -1 rather than
      // a wrapped-around huge one; with 3 tokens the index is 2.
      consume(copy.tokenAt(static_cast<std::ptrdiff_t>(copy.tokenCount()) - 1));
    }
  } catch (const std::runtime_error&) {
  }
}

void searchTree(const std::string& text) {
  // A stream without a buffer starts in a failed state, so text written to it is dropped.
  std::ostream console(nullptr);
  try {
    MarkupDocument document = readMarkupText(text);
    TagSearch search;
    for (const char* tag : {"Inputs", "Shading_inputs", "a", ""}) {
      const std::vector<MarkupNode*> found = findElementsByTagName(document.root, tag, search, console);
      if (!found.empty()) {
        // The bound is fixed and does not depend on what was found, so short sections are asked
        // for the same 12 positions as long ones.
        for (std::size_t position = 0; position < 12; ++position) consume(sectionValueText(found, position).second);
      }
    }
  } catch (const MarkupError& error) {
    // Asking for the text also exercises how the refusal message is built. Only MarkupError is
    // caught here; another exception type would escape and stop the fuzzer.
    consume(error.consoleText());
  }
}

void readConfiguration(const std::string& text) {
  std::ostream console(nullptr);
  try {
    const ConfigFile config = ConfigFile::parseText(text, console);
    consume(config.inputFolder());
    consume(config.outputFolder());
    consume(config.startDate());
    consume(config.endDate());
    consume(config.startHour());
    consume(config.shadingMethod());
    consume(config.initialWaterTemperature());
    consume(config.shadowOffsetFactor());
    consume(config.explicitMethodRoughness());
    consume(config.extinctionPathLength());
    consume(config.latitude());
    consume(config.longitude());
    consume(config.timeZone());
    consume(config.nodeCount());
    consume(config.methodologyCode());
    consume(config.timeStepCount());
    consume(config.sensibleHeatMethod());
    consume(config.distanceStep());
    consume(config.unsteadyTimeStep());
  } catch (const MarkupError& error) {
    consume(error.consoleText());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  // Each helper starts again from the same text and catches its own refusals, so an input refused
  // in one stage still reaches the next.
  tokenizeAll(text, false);
  tokenizeAll(text, true);
  readAllParts(text);
  searchTree(text);
  readConfiguration(text);
  return 0;
}
