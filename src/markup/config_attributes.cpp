/*
 * Holds one table of configuration elements and answers questions about it. The table is a static
 * local of configElements, built on the first call; the lookups by setting or by name return
 * references into it, and the message and help texts are assembled from those. The order of the
 * rows is part of the meaning: an attribute's index in its section is the index at which the value
 * is read from the file. Inserting, removing or moving a row therefore changes which value is
 * read, not just the help text.
 */
#include "markup/config_attributes.h"

#include "base/number_format.h"
#include "base/water_temperature.h"

namespace calvora {

namespace {

constexpr std::string_view kEvery = "1-4";

// A placeholder that keeps the later attributes at their positions. Its setting stays empty, so
// placeOf can never return it, and its kind stays unused, which makes the help print it as not
// read.
ConfigAttribute unused(std::string_view expectedName) {
  ConfigAttribute attribute;
  attribute.expectedName = expectedName;
  return attribute;
}

// The trailing arguments are positional too: a row that needs a range or a note must also spell
// out its unit, even if empty, and its readers.
ConfigAttribute value(std::string_view expectedName, AttributeKind kind, Setting setting, std::string_view meaning,
                      std::string_view unit = "", std::string_view readers = kEvery, ValueRange range = {},
                      std::string_view note = "") {
  ConfigAttribute attribute;
  attribute.expectedName = expectedName;
  attribute.kind = kind;
  attribute.setting = setting;
  attribute.meaning = meaning;
  attribute.unit = unit;
  attribute.range = range;
  attribute.note = note;
  attribute.readers = readers;
  return attribute;
}

// An attribute of an optional element, read by name.
ConfigAttribute named(std::string_view name, AttributeKind kind, std::string_view meaning, std::string_view unit,
                      std::string_view defaultText, std::string_view readers) {
  // The setting is left empty because these values have no fixed position, so placeOf does not
  // find them. The range is left without a value as well; where a limit applies, as for
  // cellLength, it is part of the meaning text.
  ConfigAttribute attribute;
  attribute.expectedName = name;
  attribute.kind = kind;
  attribute.meaning = meaning;
  attribute.unit = unit;
  attribute.defaultText = defaultText;
  attribute.readers = readers;
  return attribute;
}

constexpr AttributeKind kText = AttributeKind::text;
constexpr AttributeKind kInteger = AttributeKind::integer;
constexpr AttributeKind kReal = AttributeKind::real;

}  // namespace

// Walks the readers text one item at a time, with the index on the first digit of an item at the
// start of each pass. For "1, 3, 4" it stops at indexes 0, 3 and 6 and tests the spans 1-1, 3-3
// and 4-4; for "2-4" it makes one pass with the span 2-4. An empty text has no readers. Codes of
// two digits, or a separator other than a comma and one space, would put the index on the wrong
// character.
bool ConfigAttribute::readBy(int methodology) const {
  // Items separated by ", ": a code or a span "a-b" of single-digit codes.
  for (std::size_t at = 0; at < readers.size(); at += 2) {
    const int first = readers[at] - '0';
    int last = first;
    if (at + 2 < readers.size() && readers[at + 1] == '-') {
      last = readers[at + 2] - '0';
      // Moves to the second digit of the span, so the steps that follow work the same as after a
      // single code.
      at += 2;
    }
    if (methodology >= first && methodology <= last) return true;
    // One step here and two from the loop pass the comma and the space: from the digit at 0 to the
    // next digit at 3.
    if (at + 1 < readers.size() && readers[at + 1] == ',') ++at;  // ", " after the item
  }
  return false;
}

const std::vector<ConfigElement>& configElements() {
  // Static, so that the references handed out by placeOf and configElement stay valid for the rest
  // of the run. The string_view members point at string literals, which also last that long; a row
  // made from a temporary string would dangle.
  static const std::vector<ConfigElement> elements = {
      {"Inputs", ConfigSection::inputs, {value("folder", kText, Setting::inputFolder, "input folder")}},
      {"Outputs", ConfigSection::outputs, {value("folder", kText, Setting::outputFolder, "output folder")}},
      {"Temporal_Domain",
       ConfigSection::temporalDomain,
       {value("start", kInteger, Setting::startDate, "start date", "YYYYMMDD"),
        value("end", kInteger, Setting::endDate, "end date", "YYYYMMDD"), unused("unused"),
        value("startHour", kInteger, Setting::startHour, "start hour", "h", "2-4", {0.0, 23.0}),
        value("shadingMethod", kInteger, Setting::shadingMethod, "shading method", "", kEvery, {1.0, 2.0},
              " (1 bank heights, terrain and sky view; 2 fixed fractions from ShadingPercent.dat)"),
        value("initialTemperature", kReal, Setting::initialWaterTemperature, "initial water temperature", "°C",
              "1, 3, 4", {kLowestWaterTemperature, kHighestWaterTemperature}),
        value("shadowOffset", kReal, Setting::shadowOffsetFactor, "shadow offset factor", "", "1, 3"),
        value("roughness", kReal, Setting::explicitMethodRoughness, "roughness", "", "2"),
        value("extinctionPath", kReal, Setting::extinctionPathLength, "extinction path length", "m", "1, 3")}},
      {"Shading_inputs",
       ConfigSection::shadingInputs,
       {value("latitude", kReal, Setting::latitude, "latitude", "degrees", kEvery, {-90.0, 90.0}, ", north positive"),
        value("longitude", kReal, Setting::longitude, "longitude", "degrees", kEvery, {-180.0, 360.0},
              ", east positive"),
        unused("unused1"), unused("unused2"),
        value("timeZone", kInteger, Setting::timeZone, "time zone", "hours", kEvery, {-12.0, 14.0},
              " (hours east of UTC of the clock of the input files)"),
        value("nodes", kReal, Setting::nodeCount, "number of nodes"),
        value("methodology", kReal, Setting::methodologyCode, "methodology code"), unused("unused3"),
        value("timeSteps", kInteger, Setting::timeStepCount, "number of time steps"),
        value("sensibleHeat", kInteger, Setting::sensibleHeatMethod, "sensible heat method", "", "1-3", {1.0, 3.0},
              " (1 logarithmic wind profile; 2 and 3 Bowen ratios)"),
        [] {
          // Built in a lambda called on the spot because value() takes no default text. This
          // optional attribute has to stay last in its section: an attribute left out in the
          // middle would shift all those after it by one position.
          ConfigAttribute height = value("windHeight", kReal, Setting::windMeasurementHeight,
                                         "wind measurement height", "m", "4", {0.5, 100.0});
          height.defaultText = "2";
          return height;
        }()}},
      {"Unsteady_inputs",
       ConfigSection::unsteadyInputs,
       {value("distanceStep", kInteger, Setting::distanceStep, "unsteady node spacing", "nodes", "2"),
        value("timeStep", kReal, Setting::unsteadyTimeStep, "unsteady time step", "s", "2")}},
      {"Physical_inputs",
       std::nullopt,
       {named("cellLength", kReal, "cell length, 0.1 to 10000", "m", "1", "4"),
        named("outputEvery", kInteger, "hours between result columns", "h", "1", "4"),
        named("outputSpacing", kReal, "distance between result cells", "m", "every cell", "4"),
        named("outputDistances", kText, "distances of the result cells, separated by spaces", "m", "every cell", "4"),
        named("csv", kText, "the 2D_*.csv files, yes or no", "", "yes", "4"),
        named("netcdf", kText, "a NetCDF-4 file of the results in the output folder", "", "none", "4"),
        named("dailySummary", kText, "Daily_Summary.csv, yes or no", "", "no", "4"),
        named("sources", kText, "a file of tributaries and point sources in the input folder", "", "none", "4")}},
  };
  return elements;
}

// Searches the table from the start and returns the first row with this setting, so a setting must
// not appear in two rows. Rows with an empty setting compare unequal to any Setting and are passed
// over. For startHour the result is Temporal_Domain with position 3, since the unused third row is
// counted.
AttributePlace placeOf(Setting setting) {
  for (const ConfigElement& element : configElements()) {
    for (std::size_t position = 0; position < element.attributes.size(); ++position) {
      if (element.attributes[position].setting == setting) return {element, position, element.attributes[position]};
    }
  }
  // Every Setting has its row (tests/markup/config_attributes_test.cpp).
  const ConfigElement& first = configElements().front();
  return {first, 0, first.attributes.front()};
}

const ConfigElement& configElement(std::string_view name) {
  for (const ConfigElement& element : configElements()) {
    if (element.name == name) return element;
  }
  return configElements().front();  // not reached for an element of the table
}

std::string attributeNamesText(std::string_view elementName) {
  const std::vector<ConfigAttribute>& attributes = configElement(elementName).attributes;
  std::string text;
  for (std::size_t k = 0; k < attributes.size(); ++k) {
    // The separator goes before each name but the first, and is " and " only before the last. Two
    // names give "distanceStep and timeStep"; a single name gets none. Unused placeholders are
    // listed too, as they take up a place in the file.
    if (k > 0) text += k + 1 == attributes.size() ? " and " : ", ";
    text += attributes[k].expectedName;
  }
  return text;
}

std::string ordinalWord(std::size_t position) {
  static const char* const kWords[] = {"first", "second", "third",   "fourth", "fifth", "sixth",
                                       "seventh", "eighth", "ninth", "tenth",  "eleventh", "twelfth"};
  // Positions 0 to 11 have words, which covers the longest section of the table with its eleven
  // attributes; position 12 would give "13th".
  if (position < std::size(kWords)) return kWords[position];
  return std::to_string(position + 1) + "th";
}

std::string positionWords(Setting setting) {
  const AttributePlace place = placeOf(setting);
  return ordinalWord(place.position) + " value of " + std::string(place.element.name);
}

std::string elementPositionWords(Setting setting) {
  const AttributePlace place = placeOf(setting);
  return std::string(place.element.name) + ", " + ordinalWord(place.position) + " value";
}

std::string configurationHelp() {
  std::string text =
      "Configuration: five elements whose attributes are read by position (the names are\n"
      "for the reader; each value in double quotes), and the optional Physical_inputs, read\n"
      "by name. Per attribute: its name, unit, range, default and the methodologies that\n"
      "read it.\n";
  for (const ConfigElement& element : configElements()) {
    text += "  <" + std::string(element.name) + (element.section ? "> by position\n" : "> by name, each optional\n");
    for (std::size_t position = 0; position < element.attributes.size(); ++position) {
      const ConfigAttribute& attribute = element.attributes[position];
      std::string line = "    ";
      // Only sections get a number, counted from 1, because only there does the place decide what
      // is read. The first row of Temporal_Domain becomes "1 start: start date, YYYYMMDD
      // (methodology 1-4)" after the indent.
      if (element.section) line += std::to_string(position + 1) + " ";
      line += std::string(attribute.expectedName);
      if (attribute.kind == AttributeKind::unused) {
        // Unused places are still printed with their number, so that a reader can count the
        // attributes; the rest of the line is skipped because they have no meaning or readers.
        text += line + ": not read\n";
        continue;
      }
      line += ": " + std::string(attribute.meaning);
      if (!attribute.unit.empty()) line += ", " + std::string(attribute.unit);
      // A range without limits is left out here, since its bounds would tell the reader nothing.
      if (attribute.range.limits()) {
        line += ", " + numberText(attribute.range.lowest) + " to " + numberText(attribute.range.highest);
      }
      if (!attribute.defaultText.empty()) line += ", default " + std::string(attribute.defaultText);
      line += " (methodology " + std::string(attribute.readers) + ")";
      text += line + "\n";
    }
  }
  return text;
}

}  // namespace calvora
