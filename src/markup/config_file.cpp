/*
 * Turns a markup tree into the typed values of a run. The private constructor finds the five
 * section elements, throws MarkupError if one is absent, then converts each Setting once into its
 * member; the accessors return those stored values. Positions come from the attribute table
 * through placeOf, so attribute names in the five sections play no part. Reading from a path and
 * reading from text both pass through this constructor and differ in where search messages go and
 * in what an error does. Elements outside the sections are looked up on request by
 * optionalElementAttributes.
 */
#include "markup/config_file.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>

#include "markup/markup_tree.h"

namespace calvora {

// std::remove only shifts the kept characters forward and returns the new end, so erase is needed
// to cut off the rest. Quotes inside the text go as well as the outer pair.
std::string withoutQuotes(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), '"'), text.end());
  return text;
}

namespace {

std::string textValue(const std::vector<MarkupNode*>& section, std::size_t position) {
  return withoutQuotes(sectionValueText(section, position).second);
}

// atoi reports no error: text without leading digits gives 0, and "12.7" gives 12. A position past
// the last attribute arrives as "end" and so also becomes 0.
int32_t integerValue(const std::vector<MarkupNode*>& section, std::size_t position) {
  return std::atoi(textValue(section, position).c_str());
}

double realValue(const std::vector<MarkupNode*>& section, std::size_t position) {
  return std::atof(textValue(section, position).c_str());
}

// Called only where the markup error must end the process.
template <typename Read>
ConfigFile readOrExit(Read read) {
  // Only MarkupError is turned into an exit; other exceptions pass through to the caller. The
  // catch branch returns no value, so it relies on exitWithMarkupError not returning.
  try {
    return read();
  } catch (const MarkupError& error) {
    exitWithMarkupError(error);
  }
}

}  // namespace

std::pair<std::string, std::string> sectionValueText(const std::vector<MarkupNode*>& sectionElements,
                                                     std::size_t position) {
  // If a section occurs more than once, only its first element supplies values. front() needs a
  // list that is not empty, which the constructor ensures before it reads a value.
  const auto& attributes = sectionElements.front()->attributes;
  if (position < attributes.size()) return attributes[position];
  return {"end", "end"};
}

ConfigFile::ConfigFile(MarkupDocument document, std::ostream& console)
    : document_(std::make_shared<MarkupDocument>(std::move(document))) {
  TagSearch search;
  std::string missing;
  int missingCount = 0;
  // Indexed by the numeric value of ConfigSection, so the order must match that enum. The same
  // list appears in sectionOf and in attributes(), and all three must change together.
  Section* const sections[] = {&inputsSections_, &outputsSections_, &temporalDomainSections_,
                               &shadingInputsSections_, &unsteadyInputsSections_};
  for (const ConfigElement& element : configElements()) {
    // Elements without a section are optional: their absence is no error, and dereferencing their
    // empty section below would be undefined.
    if (!element.section) continue;
    const std::string tagName(element.name);
    Section* const section = sections[static_cast<int>(*element.section)];
    *section = findElementsByTagName(document_->root, tagName, search, console);
    if (section->empty()) {
      // Names are collected over the whole loop so that one message lists all the absent sections,
      // such as "Outputs, Unsteady_inputs". The count also picks the singular or plural wording.
      missing += (missingCount++ == 0 ? "" : ", ") + std::string(tagName);
    }
  }
  if (missingCount > 0) {
    const std::string message =
        (missingCount == 1 ? "Missing section in the configuration file: " : "Missing sections in the configuration file: ") +
        missing;
    throw MarkupError(message, message + "\n");
  }

  // Each value at its position in the table of attributes.
  const auto sectionOf = [this](Setting setting) -> const Section& {
    const Section* const sections[] = {&inputsSections_, &outputsSections_, &temporalDomainSections_,
                                       &shadingInputsSections_, &unsteadyInputsSections_};
    // The section is dereferenced without a test because placeOf finds a Setting only in rows of
    // the five sections.
    return *sections[static_cast<int>(*placeOf(setting).element.section)];
  };
  // For startHour this reads attribute 3, the fourth, of the first Temporal_Domain element,
  // whatever name the file gives it.
  const auto text = [&](Setting setting) { return textValue(sectionOf(setting), placeOf(setting).position); };
  const auto integer = [&](Setting setting) { return integerValue(sectionOf(setting), placeOf(setting).position); };
  const auto real = [&](Setting setting) { return realValue(sectionOf(setting), placeOf(setting).position); };
  inputFolder_ = text(Setting::inputFolder);
  outputFolder_ = text(Setting::outputFolder);
  startDate_ = integer(Setting::startDate);
  endDate_ = integer(Setting::endDate);
  startHour_ = integer(Setting::startHour);
  shadingMethod_ = integer(Setting::shadingMethod);
  initialWaterTemperature_ = real(Setting::initialWaterTemperature);
  shadowOffsetFactor_ = real(Setting::shadowOffsetFactor);
  explicitMethodRoughness_ = real(Setting::explicitMethodRoughness);
  extinctionPathLength_ = real(Setting::extinctionPathLength);
  latitude_ = real(Setting::latitude);
  longitude_ = real(Setting::longitude);
  timeZone_ = integer(Setting::timeZone);
  nodeCount_ = real(Setting::nodeCount);
  methodologyCode_ = real(Setting::methodologyCode);
  timeStepCount_ = integer(Setting::timeStepCount);
  sensibleHeatMethod_ = integer(Setting::sensibleHeatMethod);
  distanceStep_ = integer(Setting::distanceStep);
  unsteadyTimeStep_ = real(Setting::unsteadyTimeStep);
  const AttributePlace windHeight = placeOf(Setting::windMeasurementHeight);
  constexpr double defaultWindHeight = 2.0;  // m, the height of standard weather stations
  // The size is tested first because a missing attribute would otherwise read as "end" and convert
  // to a height of 0. The wind height is at position 10, so eleven attributes are needed; with ten
  // the default is used.
  windMeasurementHeight_ = shadingInputsSections_.front()->attributes.size() > windHeight.position
                               ? real(Setting::windMeasurementHeight)
                               : defaultWindHeight;
}

// The inner call builds a complete object inside readOrExit, so that a bad file and an absent
// section end the process alike; this constructor then delegates to the move constructor to take
// it over.
ConfigFile::ConfigFile(std::string path)
    : ConfigFile(readOrExit([&path] { return ConfigFile(readMarkupFile(path), std::cout); })) {}

ConfigFile ConfigFile::parseText(const std::string& markupText, std::ostream& console) {
  return ConfigFile(readMarkupText(markupText), console);
}

std::string ConfigFile::inputFolder() const { return inputFolder_; }
std::string ConfigFile::outputFolder() const { return outputFolder_; }
int32_t ConfigFile::startDate() const { return startDate_; }
int32_t ConfigFile::endDate() const { return endDate_; }
int32_t ConfigFile::startHour() const { return startHour_; }
int32_t ConfigFile::shadingMethod() const { return shadingMethod_; }
double ConfigFile::initialWaterTemperature() const { return initialWaterTemperature_; }
double ConfigFile::shadowOffsetFactor() const { return shadowOffsetFactor_; }
double ConfigFile::explicitMethodRoughness() const { return explicitMethodRoughness_; }
double ConfigFile::extinctionPathLength() const { return extinctionPathLength_; }
double ConfigFile::latitude() const { return latitude_; }
double ConfigFile::longitude() const { return longitude_; }
int32_t ConfigFile::timeZone() const { return timeZone_; }
double ConfigFile::nodeCount() const { return nodeCount_; }
double ConfigFile::methodologyCode() const { return methodologyCode_; }
int32_t ConfigFile::timeStepCount() const { return timeStepCount_; }
int32_t ConfigFile::sensibleHeatMethod() const { return sensibleHeatMethod_; }
double ConfigFile::windMeasurementHeight() const { return windMeasurementHeight_; }
int32_t ConfigFile::distanceStep() const { return distanceStep_; }
double ConfigFile::unsteadyTimeStep() const { return unsteadyTimeStep_; }

const std::vector<std::pair<std::string, std::string>>& ConfigFile::attributes(ConfigSection section) const {
  const Section* const sections[] = {&inputsSections_, &outputsSections_, &temporalDomainSections_,
                                     &shadingInputsSections_, &unsteadyInputsSections_};
  // front() is valid here because no object is constructed with an empty section list.
  return sections[static_cast<int>(section)]->front()->attributes;
}

std::optional<std::vector<std::pair<std::string, std::string>>> ConfigFile::optionalElementAttributes(
    const std::string& tagName) const {
  // An explicit stack replaces recursion. The search starts with the root itself, which can
  // therefore also match.
  std::vector<const MarkupNode*> pending{document_->root};
  while (!pending.empty()) {  // depth first, children in document order
    const MarkupNode* node = pending.back();
    pending.pop_back();
    if (node->type == "Element" && node->name == tagName) return node->attributes;
    // Children are pushed last to first so that the first is popped next. With children A and B, A
    // and everything below it are visited before B, which makes the first match the first in the
    // document.
    for (auto child = node->children.rbegin(); child != node->children.rend(); ++child) pending.push_back(*child);
  }
  return std::nullopt;
}

}  // namespace calvora
