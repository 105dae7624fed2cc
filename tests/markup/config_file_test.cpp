/*
 * Checks how configuration text becomes settings: each section element is looked up by name, its
 * values are taken by position, and the value texts are converted to numbers. The first tests call
 * the parser in-process through parse and Sections, which supplies a valid configuration in which
 * a test replaces single sections. The later ones write a file to a temporary folder, run the
 * whole program on it and compare exit status, console and log. Refusals are therefore seen twice,
 * as a MarkupError with its text and as what the user gets.
 */
#include "markup/config_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "markup/markup_tree.h"
#include "support/program_run.h"

namespace calvora {
namespace {

// The values differ enough to show a shifted position or a wrong conversion: 250.9 and 2.99 would
// lose their fractions as integers, and 1.5e3 needs a reader that knows exponents. The raw string
// keeps the backslashes of the folder as single characters.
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

// Fills console only when parsing succeeds, since an exception leaves before the assignment. Tests
// of refusals therefore call ConfigFile::parseText with a stream of their own.
ConfigFile parse(const std::string& text, std::string* console = nullptr) {
  std::ostringstream out;
  ConfigFile config = ConfigFile::parseText(text, out);
  if (console) *console = out.str();
  return config;
}

TEST(ConfigFileTest, ReadsEveryValueByPosition) {
  std::string console;
  const ConfigFile config = parse(kFullConfig, &console);
  // With all five sections present the search has nothing to report.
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
  // The node count and the methodology code stay real numbers here; whoever needs them as integers
  // has to cut them off later.
  EXPECT_EQ(config.nodeCount(), 250.9);
  EXPECT_EQ(config.methodologyCode(), 2.99);
  EXPECT_EQ(config.timeStepCount(), 24);
  EXPECT_EQ(config.sensibleHeatMethod(), 2);
  EXPECT_EQ(config.distanceStep(), 100);
  EXPECT_EQ(config.unsteadyTimeStep(), 60.0);
}

// The constructor that takes a path and parseText have to agree, or the in-process tests would say
// nothing about real files.
TEST(ConfigFileTest, TextReadsLikeAFile) {
  testing::TempFolder folder;
  testing::writeWholeFile(folder.path() / "config.xml", kFullConfig);
  const ConfigFile fromFile((folder.path() / "config.xml").string());
  const ConfigFile fromText = parse(kFullConfig);
  EXPECT_EQ(fromFile.inputFolder(), fromText.inputFolder());
  EXPECT_EQ(fromFile.nodeCount(), fromText.nodeCount());
  EXPECT_EQ(fromFile.unsteadyTimeStep(), 60.0);
}


// A configuration whose five sections are the given elements, in this order.
struct Sections {
  // The defaults are valid, and the attribute names are arbitrary letters because only the
  // positions count.
  std::string inputs = R"(<Inputs f="in"/>)";
  std::string outputs = R"(<Outputs f="out"/>)";
  std::string temporal = R"(<Temporal_Domain a="1" b="2" c="3" d="4" e="5" f="6" g="7" h="8" i="9"/>)";
  std::string shading = R"(<Shading_inputs a="1" b="2" c="3" d="4" e="5" f="6" g="7" h="8" i="9" j="10"/>)";
  std::string unsteady = R"(<Unsteady_inputs a="1" b="2"/>)";
  std::string text() const {
    return "<Config>\n" + inputs + "\n" + outputs + "\n" + temporal + "\n" + shading + "\n" + unsteady + "\n</Config>\n";
  }
};

TEST(ConfigFileTest, NamesAreNotMatchedOnlyPositions) {
  Sections sections;
  sections.temporal = R"(<Temporal_Domain endDate="20150702" startDate="20150701" x="" hour="7" s="1" t="8.5"/>)";
  const ConfigFile config = parse(sections.text());
  // The first attribute is the start date even though it is named endDate, so the two dates come
  // out exchanged.
  EXPECT_EQ(config.startDate(), 20150702);
  EXPECT_EQ(config.endDate(), 20150701);
  EXPECT_EQ(config.startHour(), 7);
  EXPECT_EQ(config.initialWaterTemperature(), 8.5);
  // Past the last attribute every value reads as the text "end".
  EXPECT_EQ(config.shadowOffsetFactor(), 0.0);
  EXPECT_EQ(config.extinctionPathLength(), 0.0);
}

// The nested Inputs comes earlier in the text but lies deeper than the second one. A search level
// by level would return "second"; the expected "first" fixes the order as depth first.
TEST(ConfigFileTest, FirstOccurrenceInDocumentOrderAtAnyDepth) {
  Sections sections;
  sections.inputs = R"(<deep><deeper><Inputs f="first"/></deeper></deep><Inputs f="second"/>)";
  sections.outputs = R"(<Outputs f="o1"></Outputs><x><Outputs f="o2"/></x>)";
  const ConfigFile config = parse(sections.text());
  EXPECT_EQ(config.inputFolder(), "first");
  EXPECT_EQ(config.outputFolder(), "o1");
}

TEST(ConfigFileTest, ConversionsOfValueTexts) {
  // The value exactly as it stands after the equals sign, including its quotes if it has them.
  struct Case {
    std::string written;
    int32_t asInteger;
    double asReal;
    std::string asText;
  };
  // A number is read from the start of the text up to the first character that does not fit.
  // "1.5e3" thus gives 1 as an integer, which stops at the period, but 1500 as a real. Only double
  // quotes are stripped: '5' keeps its single quotes, begins with no digit and reads as 0. An
  // unquoted -5 loses its sign while the tag is split, before any conversion.
  const Case cases[] = {
      {R"("")", 0, 0.0, ""},
      {R"("250.9")", 250, 250.9, "250.9"},
      {R"("2.99")", 2, 2.99, "2.99"},
      {R"("12abc")", 12, 12.0, "12abc"},
      {R"("1.5e3")", 1, 1500.0, "1.5e3"},
      {R"("  -7")", -7, -7.0, "  -7"},
      {R"("x")", 0, 0.0, "x"},
      {"'5'", 0, 0.0, "'5'"},
      {"-5", 5, 5.0, "5"},
      {"42", 42, 42.0, "42"},
  };
  for (const Case& c : cases) {
    Sections sections;
    // One text goes through three readers: the input folder takes it as text, the distance step as
    // an integer and the unsteady time step as a real.
    sections.inputs = "<Inputs f=" + c.written + "/>";
    sections.unsteady = "<Unsteady_inputs a=" + c.written + " b=" + c.written + "/>";
    const ConfigFile config = parse(sections.text());
    EXPECT_EQ(config.inputFolder(), c.asText) << c.written;
    EXPECT_EQ(config.distanceStep(), c.asInteger) << c.written;
    EXPECT_EQ(config.unsteadyTimeStep(), c.asReal) << c.written;
  }
}

// Unquoted, 0.5 is split at the period. The first attribute becomes dx with the value 0, and the
// second takes the text dt as its value, which reads as 0, so the 60 is never reached.
TEST(ConfigFileTest, UnquotedPeriodShiftsTheLaterPositions) {
  Sections sections;
  sections.unsteady = R"(<Unsteady_inputs dx=0.5 dt="60"/>)";
  const ConfigFile config = parse(sections.text());
  EXPECT_EQ(config.distanceStep(), 0);
  EXPECT_EQ(config.unsteadyTimeStep(), 0.0);  // the pair (".", dt)
}

// A section that is present but empty is not a missing section: it is accepted, its texts read as
// "end" and its numbers as 0.
TEST(ConfigFileTest, SectionWithoutAttributesReadsEnd) {
  Sections sections;
  sections.outputs = "<Outputs/>";
  sections.shading = "<Shading_inputs></Shading_inputs>";
  const ConfigFile config = parse(sections.text());
  EXPECT_EQ(config.outputFolder(), "end");
  EXPECT_EQ(config.latitude(), 0.0);
  EXPECT_EQ(config.sensibleHeatMethod(), 0);
}

// At this level the quotes are still part of the value, unlike in inputFolder(). An index past the
// last attribute gives "end" for both name and value instead of failing. The section holds plain
// pointers to nodes, so the document has to stay alive while they are used.
TEST(ConfigFileTest, SectionValueTextGivesNameAndValue) {
  MarkupDocument document = readMarkupText(R"(<Inputs first="a" second='b'/>)");
  const std::vector<MarkupNode*> section{document.root->children.at(0)};
  EXPECT_EQ(sectionValueText(section, 0), (std::pair<std::string, std::string>{"first", "\"a\""}));
  EXPECT_EQ(sectionValueText(section, 1), (std::pair<std::string, std::string>{"second", "'b'"}));
  EXPECT_EQ(sectionValueText(section, 2), (std::pair<std::string, std::string>{"end", "end"}));
}

// The copy is made before the move and must keep its values afterwards; the moved-from object is
// not read again.
TEST(ConfigFileTest, CopiesAndMovesKeepTheValues) {
  ConfigFile original = parse(kFullConfig);
  const ConfigFile copy = original;
  const ConfigFile moved = std::move(original);
  EXPECT_EQ(copy.inputFolder(), "D:\\Data\\Run 1");
  EXPECT_EQ(moved.timeStepCount(), 24);
}

TEST(ConfigFileTest, MissingSectionsAreRefusedAfterTheSearchMessages) {
  const std::string noElement = "No Element with the specified tag name can be found in the tree\n";
  Sections sections;
  // Element names are case sensitive, so this lower-case element does not count as
  // Temporal_Domain.
  sections.temporal = "<temporal_domain/>";
  sections.unsteady = "";
  std::ostringstream console;
  try {
    ConfigFile::parseText(sections.text(), console);
    ADD_FAILURE();
  } catch (const MarkupError& error) {
    // One search message appears for each missing section before the exception, which then names
    // all of them together. Parsing does not stop at the first missing one.
    EXPECT_EQ(console.str(), noElement + noElement);
    EXPECT_EQ(error.consoleText(), "Missing sections in the configuration file: Temporal_Domain, Unsteady_inputs\n");
  }
  // Empties the stream so that the next check counts only the five messages of the empty text.
  console.str("");
  try {
    ConfigFile::parseText("", console);
    ADD_FAILURE();
  } catch (const MarkupError& error) {
    EXPECT_EQ(console.str(), noElement + noElement + noElement + noElement + noElement);
    EXPECT_EQ(error.consoleText(),
              "Missing sections in the configuration file: Inputs, Outputs, Temporal_Domain, Shading_inputs, "
              "Unsteady_inputs\n");
  }
  // A single missing section uses the singular wording. The console still holds the earlier
  // messages here and is not compared.
  sections = Sections();
  sections.outputs = "";
  try {
    ConfigFile::parseText(sections.text(), console);
    ADD_FAILURE();
  } catch (const MarkupError& error) {
    EXPECT_EQ(error.consoleText(), "Missing section in the configuration file: Outputs\n");
  }
}

// The program ends at once with status 2 after the message; the log keeps only its
// separator line.
class ConfigFileProgramTest : public ::testing::Test {
 protected:
  // The file name is passed relative to the work folder, in which the program is run.
  testing::ProgramResult runWith(const std::string& configText) {
    testing::writeWholeFile(work_.path() / "config.xml", configText);
    return testing::runProgram(work_.path(), "config.xml");
  }
  // Compares the whole console and log, so one extra line of output fails the test as well.
  void expectRefused(const testing::ProgramResult& result, const std::string& console) {
    EXPECT_EQ(result.exitStatus, 2);
    EXPECT_EQ(result.console, console);
    EXPECT_EQ(result.log, kSeparator);
  }
  testing::TempFolder work_;
  const std::string kSeparator = std::string(79, '=') + "\n";
};

TEST_F(ConfigFileProgramTest, MarkupErrorsEndTheProgram) {
  const std::string noElement = "No Element with the specified tag name can be found in the tree\n";
  Sections trailingBackslash;
  trailingBackslash.inputs = R"(<Inputs f="D:\Data\"/>)";
  Sections missingOutputs;
  // Output instead of Outputs: a name that is only the beginning of the wanted one does not match.
  missingOutputs.outputs = "<Output f=\"o\"/>";
  Sections attributeWithoutValue;
  attributeWithoutValue.shading = "<Shading_inputs lat>";
  Sections extraEndTag;
  extraEndTag.unsteady = "<Unsteady_inputs/></Config>";
  const struct {
    std::string config;
    std::string console;
  } cases[] = {
      {attributeWithoutValue.text(),
       "The configuration's element Shading_inputs (line 5): attribute lat has no value; write it as "
       "name=\"value\".\n"},
      {"<Config><Inputs f=\"x\"/>\n<", "The configuration ends within a tag (line 2): a \"<\" without an element name.\n"},
      {extraEndTag.text(), "More end tags than start tags: the end tag </Config> (line 7) closes no open element.\n"},
      {trailingBackslash.text(), "\n  quoted value opened on line 6 is not closed before the end of the file: \"/>...\n\n"},
      {missingOutputs.text(), noElement + "Missing section in the configuration file: Outputs\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.config);
    expectRefused(runWith(c.config), c.console);
  }
}

TEST_F(ConfigFileProgramTest, FileThatCannotBeOpened) {
  expectRefused(testing::runProgram(work_.path(), "missing.xml"), "\n  can't open missing.xml\n\n");
  // The quoted empty argument arrives as an empty path, so the message ends right after the blank.
  expectRefused(testing::runProgram(work_.path(), "''"), "\n  can't open \n\n");
  // On some platforms a folder can be opened as a stream and fails only when read; it must be
  // refused with the same message as a missing file.
  std::filesystem::create_directory(work_.path() / "folder.xml");
  expectRefused(testing::runProgram(work_.path(), "folder.xml"), "\n  can't open folder.xml\n\n");
}

TEST_F(ConfigFileProgramTest, EmptyPathTypedAtThePrompt) {
  // The program gets no path argument here, and the newline is what is typed at its prompt. The
  // prompt also goes to the log, so expectRefused, which allows only the separator there, does not
  // fit.
  const testing::ProgramResult result = testing::runProgram(work_.path(), "", "\n");
  EXPECT_EQ(result.exitStatus, 2);
  EXPECT_EQ(result.console, "Please specify the path of the configuration file\n\n  can't open \n\n");
  EXPECT_EQ(result.log, kSeparator + "Please specify the path of the configuration file needed to run simulation.\n");
}

TEST_F(ConfigFileProgramTest, ValidConfigurationPrintsNoMarkupMessage) {
  // Its folders do not exist, so the run is refused after the configuration is read.
  const testing::ProgramResult result = runWith(kFullConfig);
  EXPECT_EQ(result.exitStatus, 2);
  // Only the beginning is matched because the message goes on after it.
  EXPECT_NE(result.console.find("Simulation could not be run. The input folder"), std::string::npos)
      << result.console;
  EXPECT_EQ(result.console.find("No Element"), std::string::npos);
  EXPECT_EQ(result.console.find("can't open"), std::string::npos);
}

}  // namespace
}  // namespace calvora
