// The configuration of a run: the markup file read into a document tree, and one
// accessor per configuration value. Values are positional attributes of the five
// section elements, at the positions of markup/config_attributes.h; double quotes are removed; integers convert with atoi, reals
// with atof; a position past the last attribute reads as the text "end".
#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "markup/config_attributes.h"

namespace calvora {

struct MarkupDocument;
struct MarkupNode;

class ConfigFile {
 public:
  // Reads the file; a markup error prints its message and ends the process (status 2).
  explicit ConfigFile(std::string path);

  // Reads markup held in memory, exactly as a file with that content would be read, but
  // a markup error or a missing section throws MarkupError (markup/markup_tree.h) instead
  // of ending the process; the search messages go to console.
  static ConfigFile parseText(const std::string& markupText, std::ostream& console);

  std::string inputFolder() const;
  std::string outputFolder() const;
  int32_t startDate() const;
  int32_t endDate() const;
  int32_t startHour() const;
  int32_t shadingMethod() const;
  double initialWaterTemperature() const;
  double shadowOffsetFactor() const;
  double explicitMethodRoughness() const;
  double extinctionPathLength() const;
  double latitude() const;
  double longitude() const;
  int32_t timeZone() const;
  double nodeCount() const;
  double methodologyCode() const;
  int32_t timeStepCount() const;
  int32_t sensibleHeatMethod() const;
  // The height (m) the wind of Weather.dat is measured at: the optional eleventh value of
  // Shading_inputs, 2 when the element has no eleventh attribute. The physical scheme
  // reads it.
  double windMeasurementHeight() const;
  int32_t distanceStep() const;
  double unsteadyTimeStep() const;

  // The attributes of a section's first element as the markup holds them: (name, value
  // with its quotes), in file order.
  const std::vector<std::pair<std::string, std::string>>& attributes(ConfigSection section) const;

  // The attributes (name, value with its quotes) of the first element named tagName, in
  // document order, for an optional element outside the five sections; nothing when the
  // file has none. The search prints nothing.
  std::optional<std::vector<std::pair<std::string, std::string>>> optionalElementAttributes(
      const std::string& tagName) const;

 private:
  using Section = std::vector<MarkupNode*>;

  ConfigFile(MarkupDocument document, std::ostream& console);

  std::shared_ptr<MarkupDocument> document_;
  Section inputsSections_;
  Section outputsSections_;
  Section temporalDomainSections_;
  Section shadingInputsSections_;
  Section unsteadyInputsSections_;

  // The tree never changes after reading, so every value is converted once.
  std::string inputFolder_;
  std::string outputFolder_;
  int32_t startDate_ = 0;
  int32_t endDate_ = 0;
  int32_t startHour_ = 0;
  int32_t shadingMethod_ = 0;
  double initialWaterTemperature_ = 0.0;
  double shadowOffsetFactor_ = 0.0;
  double explicitMethodRoughness_ = 0.0;
  double extinctionPathLength_ = 0.0;
  double latitude_ = 0.0;
  double longitude_ = 0.0;
  int32_t timeZone_ = 0;
  double nodeCount_ = 0.0;
  double methodologyCode_ = 0.0;
  int32_t timeStepCount_ = 0;
  int32_t sensibleHeatMethod_ = 0;
  double windMeasurementHeight_ = 0.0;
  int32_t distanceStep_ = 0;
  double unsteadyTimeStep_ = 0.0;
};

// The attribute (name, value) at position of the first element of a section, or
// ("end", "end") past its last attribute. The section must hold an element.
std::pair<std::string, std::string> sectionValueText(const std::vector<MarkupNode*>& sectionElements,
                                                     std::size_t position);

// text with every double quote removed: how a configuration value is read.
std::string withoutQuotes(std::string text);

}  // namespace calvora
