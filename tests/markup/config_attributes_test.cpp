// The table of configuration attributes against the example configurations and the
// words the refusals use: a setting without its row, an attribute the examples write
// that the table does not hold (or in another place), fail here.
#include "markup/config_attributes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "markup/config_file.h"

namespace calvora {
namespace {

// The loop runs from 0 to unsteadyTimeStep, so it needs contiguous enumerator values with
// unsteadyTimeStep last; a setting added after that one would go unvisited.
TEST(ConfigAttributes, EverySettingHasOneRow) {
  for (int k = 0; k <= static_cast<int>(Setting::unsteadyTimeStep); ++k) {
    const auto setting = static_cast<Setting>(k);
    int rows = 0;
    for (const ConfigElement& element : configElements()) {
      for (const ConfigAttribute& attribute : element.attributes) rows += attribute.setting == setting ? 1 : 0;
    }
    EXPECT_EQ(rows, 1) << "setting " << k;
    // The count above proves that one row exists; this proves that the lookup by setting lands on
    // that same row.
    EXPECT_EQ(placeOf(setting).attribute.setting, setting) << "setting " << k;
    // The table can also hold elements without a section, which the example test skips; a row with
    // a setting must not sit in one of those.
    EXPECT_TRUE(placeOf(setting).element.section.has_value()) << "setting " << k;
  }
}

TEST(ConfigAttributes, RefusalsNameThePositionOfTheTable) {
  const struct {
    Setting setting;
    const char* words;
    // The same position with the element named first, for sentences that start with the element.
    const char* elementFirst;
  } cases[] = {
      {Setting::nodeCount, "sixth value of Shading_inputs", "Shading_inputs, sixth value"},
      {Setting::sensibleHeatMethod, "tenth value of Shading_inputs", "Shading_inputs, tenth value"},
      {Setting::initialWaterTemperature, "sixth value of Temporal_Domain", "Temporal_Domain, sixth value"},
      {Setting::unsteadyTimeStep, "second value of Unsteady_inputs", "Unsteady_inputs, second value"},
      {Setting::inputFolder, "first value of Inputs", "Inputs, first value"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(positionWords(c.setting), c.words);
    EXPECT_EQ(elementPositionWords(c.setting), c.elementFirst);
  }
}

// Every example configuration writes each section's attributes under the table's names,
// in its order, none extra and none missing but optional ones at the end (those with a
// default).
TEST(ConfigAttributes, TheExampleConfigurationsWriteTheExpectedNames) {
  // CALVORA_SOURCE_DIR has to come from the build as a string literal, so that the examples are
  // found from whatever folder the test runs in.
  const std::filesystem::path examples = std::filesystem::path(CALVORA_SOURCE_DIR) / "examples";
  for (const char* file : {"config.xml", "config_explicit.xml", "config_rk.xml", "config_physical.xml"}) {
    SCOPED_TRACE(file);
    // A file that fails to open leaves the text empty, and parseText then throws for the missing
    // sections, so a renamed example cannot pass unnoticed.
    std::ifstream in(examples / file);
    std::stringstream text;
    text << in.rdbuf();
    std::ostringstream console;
    const ConfigFile config = ConfigFile::parseText(text.str(), console);
    for (const ConfigElement& element : configElements()) {
      if (!element.section) continue;
      const auto& written = config.attributes(*element.section);
      // This must be an ASSERT: the last loop indexes the table by the written position and would
      // run past its end if an example wrote more attributes than there are rows.
      ASSERT_LE(written.size(), element.attributes.size()) << element.name;
      // Starts at the first row that was not written. With 10 rows and 8 attributes written, rows
      // 8 and 9 need a default text, and a failure names them as attributes 9 and 10.
      for (std::size_t k = written.size(); k < element.attributes.size(); ++k) {
        EXPECT_FALSE(element.attributes[k].defaultText.empty()) << element.name << " attribute " << k + 1;
      }
      for (std::size_t k = 0; k < written.size(); ++k) {
        EXPECT_EQ(written[k].first, element.attributes[k].expectedName) << element.name << " attribute " << k + 1;
      }
    }
  }
}

TEST(ConfigAttributes, ReadersNameTheMethodologies) {
  const struct {
    const char* readers;
    // Indexed by methodology minus one, so "1, 3, 4" expects true, false, true, true.
    bool reads[4];
  } cases[] = {
      {"1-4", {true, true, true, true}}, {"2-4", {false, true, true, true}},
      {"1, 3, 4", {true, false, true, true}}, {"2", {false, true, false, false}}, {"4", {false, false, false, true}},
  };
  for (const auto& c : cases) {
    ConfigAttribute attribute;
    attribute.readers = c.readers;
    for (int m = 1; m <= 4; ++m) EXPECT_EQ(attribute.readBy(m), c.reads[m - 1]) << c.readers << " " << m;
  }
}

TEST(ConfigAttributes, HelpListsEveryAttribute) {
  const std::string help = configurationHelp();
  for (const ConfigElement& element : configElements()) {
    EXPECT_NE(help.find(std::string("<").append(element.name).append(">")), std::string::npos) << element.name;
    for (const ConfigAttribute& attribute : element.attributes) {
      // The blank before and the colon after make the whole name match; without them a name that
      // is part of a longer one would count as listed.
      EXPECT_NE(help.find(std::string(" ").append(attribute.expectedName).append(":")), std::string::npos)
          << attribute.expectedName;
    }
  }
}

}  // namespace
}  // namespace calvora
