// The configuration's attributes, declared once: for every element its attributes with
// their position (the order of the table), expected name, kind, meaning, unit, range,
// default and the methodologies that read them. The configuration file reads its values
// at these positions, the configuration warnings and --help are made from the table,
// and every refusal names a value's place with positionWords.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/value_range.h"

namespace calvora {

// The five section elements, in the order of the file's description.
enum class ConfigSection { inputs, outputs, temporalDomain, shadingInputs, unsteadyInputs };

// Every value the run takes from the five sections.
enum class Setting {
  inputFolder,
  outputFolder,
  startDate,
  endDate,
  startHour,
  shadingMethod,
  initialWaterTemperature,
  shadowOffsetFactor,
  explicitMethodRoughness,
  extinctionPathLength,
  latitude,
  longitude,
  timeZone,
  nodeCount,
  methodologyCode,
  timeStepCount,
  sensibleHeatMethod,
  windMeasurementHeight,  // optional: 2 m when the element has no attribute at its place
  distanceStep,
  unsteadyTimeStep,
};

enum class AttributeKind { unused, text, integer, real };

struct ConfigAttribute {
  std::string_view expectedName;  // as the example configurations write it
  AttributeKind kind = AttributeKind::unused;
  std::optional<Setting> setting;  // none for a position the run does not read
  std::string_view meaning;        // "initial water temperature"; "" when unused
  std::string_view unit;           // "°C", "" for none
  ValueRange range;                // refused outside it before the run (no limit: not checked here)
  std::string_view note;           // added to the range in messages (", north positive")
  std::string_view defaultText;    // "" for an attribute the run requires
  std::string_view readers;        // the methodologies that read it ("1-4", "2-4", "1, 3, 4", "2")

  // Whether methodology (1 to 4) is among the readers.
  bool readBy(int methodology) const;
};

struct ConfigElement {
  std::string_view name;
  std::optional<ConfigSection> section;  // none for an optional element read by name
  std::vector<ConfigAttribute> attributes;  // by position for a section, by name otherwise
};

// The five sections in file order, then the optional elements.
const std::vector<ConfigElement>& configElements();

struct AttributePlace {
  const ConfigElement& element;
  std::size_t position;  // 0-based
  const ConfigAttribute& attribute;
};

AttributePlace placeOf(Setting setting);

// "sixth value of Shading_inputs" and "Shading_inputs, sixth value".
std::string positionWords(Setting setting);
std::string elementPositionWords(Setting setting);

// The element of that name (the table holds it).
const ConfigElement& configElement(std::string_view name);

// "a, b and c": the expected names of an element's attributes in the table's order.
std::string attributeNamesText(std::string_view elementName);

// "first", "second", ... for a 0-based position.
std::string ordinalWord(std::size_t position);

// The configuration part of --help: every element with its attributes in order.
std::string configurationHelp();

}  // namespace calvora
