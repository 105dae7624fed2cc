#include "markup/config_file.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "markup/markup_tree.h"
#include "support/program_run.h"

namespace calvora {
namespace {

const std::string kFullConfig = R"(<?xml version="1.0" encoding="utf-8"?>
<!-- Calvora run -->
<Calvora>
  <Inputs inputFolder="D:\Data\Run 1"/>
  <Outputs outputFolder="out"/>
  <Temporal_Domain start="20150701" end="20150702" unused="0" hour="3" shading="2" t0="12.5" offset="0.25" n="0.035" path="1.5e3"/>
  <Shading_inputs lat="45.5" lon="-122.7" a="0" b="0" tz="-8" nodes="250.9" method="2.99" c="0" steps="24" sensible="2"/>
  <Unsteady_inputs dx="100" dt="60"/>
</Calvora>
)";

ConfigFile parse(const std::string& text, std::string* console = nullptr) {
  std::ostringstream out;
  ConfigFile config = ConfigFile::parseText(text, out);
  if (console) *console = out.str();
  return config;
}

TEST(ConfigFileTest, ReadsEveryValueByPosition) {
  std::string console;
  const ConfigFile config = parse(kFullConfig, &console);
  EXPECT_EQ(console, "");
  EXPECT_EQ(config.inputFolder(), "D:\\Data\\Run 1");
  EXPECT_EQ(config.outputFolder(), "out");
  EXPECT_EQ(config.startDate(), 20150701);
  EXPECT_EQ(config.endDate(), 20150702);
  EXPECT_EQ(config.startHour(), 3);
  EXPECT_EQ(config.shadingMethod(), 2);
  EXPECT_EQ(config.initialWaterTemperature(), 12.5);
  EXPECT_EQ(config.shadowOffsetFactor(), 0.25);
  EXPECT_EQ(config.explicitMethodRoughness(), 0.035);
  EXPECT_EQ(config.extinctionPathLength(), 1500.0);
  EXPECT_EQ(config.latitude(), 45.5);
  EXPECT_EQ(config.longitude(), -122.7);
  EXPECT_EQ(config.timeZone(), -8);
  EXPECT_EQ(config.nodeCount(), 250.9);
  EXPECT_EQ(config.methodologyCode(), 2.99);
  EXPECT_EQ(config.timeStepCount(), 24);
  EXPECT_EQ(config.sensibleHeatMethod(), 2);
  EXPECT_EQ(config.distanceStep(), 100);
  EXPECT_EQ(config.unsteadyTimeStep(), 60.0);
}

TEST(ConfigFileTest, FromTextReadsLikeAFile) {
  testing::TempFolder folder;
  testing::writeWholeFile(folder.path() / "config.xml", kFullConfig);
  const ConfigFile fromFile((folder.path() / "config.xml").string());
  const ConfigFile fromText = ConfigFile::fromText(kFullConfig);
  EXPECT_EQ(fromFile.inputFolder(), fromText.inputFolder());
  EXPECT_EQ(fromFile.nodeCount(), fromText.nodeCount());
  EXPECT_EQ(fromFile.unsteadyTimeStep(), 60.0);
}

}  // namespace
}  // namespace calvora
