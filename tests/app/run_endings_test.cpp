// How runs of the program end, through the program on copies of the example reach: the
// exit status (1 only for a completed run that wrote every result file, 2 for every
// other ending, 0 for --help and --version), the message that names what to fix, and
// the files left behind. Refusals come before any work, so a refused run writes no
// result file and starts no set-up.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/program_process.h"
#include "support/program_run.h"

namespace calvora {
namespace {

namespace fs = std::filesystem;
using testing::readWholeFile;
using testing::runProgram;
using testing::TempFolder;
using testing::writeWholeFile;

const fs::path kExamples = fs::path(CALVORA_SOURCE_DIR) / "examples";
const std::string kRefused = "Simulation could not be run. ";

// The example reach in a fresh working folder: in/ (the hourly files), out/ and
// config.xml from one of the example configurations with its output folder set to out.
class ExampleCopy {
 public:
  explicit ExampleCopy(const std::string& configuration = "config.xml") {
    fs::copy(kExamples / "in", work_.path() / "in", fs::copy_options::recursive);
    fs::create_directory(work_.path() / "out");
    config_ = readWholeFile(kExamples / configuration);
    replaceInConfig(config_.substr(config_.find("<Outputs"), config_.find("/>", config_.find("<Outputs")) -
                                                                  config_.find("<Outputs")),
                    "<Outputs folder=\"out\"");
  }

  // Replaces the first occurrence of from in the configuration.
  void replaceInConfig(const std::string& from, const std::string& to) {
    const std::size_t at = config_.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    config_.replace(at, from.size(), to);
  }

  // Sets field `field` (1-based) of line `line` (1-based) of an input file.
  void setField(const std::string& file, int line, int field, const std::string& value) {
    std::vector<std::string> lines = inputLines(file);
    std::vector<std::string> fields;
    std::stringstream in(lines.at(line - 1));
    for (std::string part; std::getline(in, part, ',');) fields.push_back(part);
    fields.at(field - 1) = value;
    std::string joined;
    for (std::size_t k = 0; k < fields.size(); ++k) joined += (k ? "," : "") + fields[k];
    lines[line - 1] = joined;
    writeInputLines(file, lines);
  }

  std::vector<std::string> inputLines(const std::string& file) const {
    std::ifstream in(work_.path() / "in" / file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  void writeInputLines(const std::string& file, const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    writeWholeFile(work_.path() / "in" / file, text);
  }

  void writeConfig() { writeWholeFile(work_.path() / "config.xml", config_); }
  testing::ProgramResult run(const std::string& arguments = "config.xml") {
    writeConfig();
    return runProgram(work_.path(), arguments);
  }

  bool hasResult(const std::string& name) const { return fs::exists(work_.path() / "out" / name); }
  std::string result(const std::string& name) const { return readWholeFile(work_.path() / "out" / name); }
  const fs::path& path() const { return work_.path(); }

 private:
  TempFolder work_;
  std::string config_;
};

// A refused run: status 2, the reason last in the log (unterminated) and on the console,
// no result file, no set-up started, no key press awaited.
void expectRefusedBeforeAnyWork(const ExampleCopy& copy, const testing::ProgramResult& result,
                                const std::string& reasonPart) {
  EXPECT_EQ(result.exitStatus, 2) << result.console;
  const std::size_t at = result.log.rfind(kRefused);
  ASSERT_NE(at, std::string::npos) << result.log;
  EXPECT_NE(result.log.find(reasonPart, at), std::string::npos) << result.log;
  EXPECT_NE(result.console.find(kRefused), std::string::npos);
  EXPECT_EQ(result.console.find("Calculating time steps"), std::string::npos);
  EXPECT_EQ(result.console.find("Hit any key"), std::string::npos);
  EXPECT_FALSE(copy.hasResult("2D_Temperature.csv"));
  EXPECT_FALSE(copy.hasResult("2D_Minutely_Temperature.csv"));
}

TEST(RunEndings, HelpAndVersionPrintTheirTextAndEndWithZero) {
  for (const std::string argument : {"--help", "-h", "--version"}) {
    TempFolder work;
    const auto result = runProgram(work.path(), argument);
    EXPECT_EQ(result.exitStatus, 0) << argument;
    EXPECT_FALSE(fs::exists(work.path() / "log.txt")) << argument;
    if (argument == "--version") {
      EXPECT_EQ(result.console.rfind("calvora ", 0), 0u) << result.console;
    } else {
      EXPECT_EQ(result.console.rfind("Usage: calvora [CONFIG.xml]", 0), 0u) << result.console;
      EXPECT_NE(result.console.find("  1  the run completed and every result file was written"),
                std::string::npos);
    }
  }
}

TEST(RunEndings, ACompletedRunEndsWithOneAndPrintsNoWarning) {
  ExampleCopy copy;
  const auto result = copy.run();
  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_EQ(result.console.find("Warning"), std::string::npos) << result.console;
  EXPECT_EQ(result.log.find("Warning"), std::string::npos);
  EXPECT_TRUE(copy.hasResult("2D_Temperature.csv"));
  EXPECT_TRUE(copy.hasResult("2D_EnergyFlux.csv"));
}

// The physical scheme ends a completed run with 0, so "calvora config_physical.xml &&
// calvora-report ..." chains; the legacy schemes keep the earlier tool's 1.
TEST(RunEndings, ACompletedRunOfThePhysicalSchemeEndsWithZero) {
  ExampleCopy copy("config_physical.xml");
  fs::copy(kExamples / "in_physical", copy.path() / "in_physical", fs::copy_options::recursive);
  const auto result = copy.run();
  EXPECT_EQ(result.exitStatus, 0) << result.console;
  EXPECT_EQ(result.log.substr(result.log.size() - 21), "End of Simulation...\n");
  EXPECT_TRUE(copy.hasResult("2D_Temperature.csv"));
  const auto help = runProgram(copy.path(), "--help");
  EXPECT_NE(help.console.find("  0  the same for methodology 4, the physical scheme"), std::string::npos);
}

TEST(RunEndings, FoldersAreCheckedBeforeAnyFileIsRead) {
  const struct {
    const char* name;
    std::string from, to;
    std::string reason;
  } cases[] = {
      {"input folder missing", "<Inputs folder=\"in\"", "<Inputs folder=\"nowhere\"",
       "The input folder \"nowhere\" (Inputs, first value) does not exist; none of the ten input files can be "
       "read."},
      {"output folder missing", "<Outputs folder=\"out\"", "<Outputs folder=\"results\"",
       "The output folder \"results\" (Outputs, first value) does not exist; create it before the run"},
      {"output folder is a file", "<Outputs folder=\"out\"", "<Outputs folder=\"in/Weather.dat\"",
       "The output folder \"in/Weather.dat\" (Outputs, first value) does not exist"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ExampleCopy copy;
    copy.replaceInConfig(c.from, c.to);
    const auto result = copy.run();
    expectRefusedBeforeAnyWork(copy, result, c.reason);
    // One line, the refusal, and nothing read before it.
    EXPECT_EQ(result.console.rfind(kRefused + c.reason, 0), 0u) << result.console;
    EXPECT_EQ(result.console.find('\n'), result.console.size() - 1) << result.console;
    EXPECT_EQ(result.log, std::string(79, '=') + "\n" + result.console.substr(0, result.console.size() - 1));
  }
}

// Nobody can create a file in /proc, not even the superuser.
TEST(RunEndings, AnOutputFolderThatTakesNoFileIsRefused) {
  ExampleCopy copy;
  copy.replaceInConfig("<Outputs folder=\"out\"", "<Outputs folder=\"/proc\"");
  const auto result = copy.run();
  expectRefusedBeforeAnyWork(copy, result, "No file can be created in the output folder \"/proc\"");
  EXPECT_TRUE(fs::is_empty(copy.path() / "out"));
}

// Results no river has end the run like results that are not finite: status 2, the
// first value named with its file, node and step, the count, the files kept.
TEST(RunEndings, ImpossibleWaterTemperaturesEndTheRunWithTwo) {
  const auto groundwaterTrickle = [](ExampleCopy& copy) { copy.setField("GW_Discharge.dat", 3, 3, "1e-9"); };
  const auto thousandSuns = [](ExampleCopy& copy) {  // every hour's direct and diffuse radiation x 1000
    std::vector<std::string> lines = copy.inputLines("SolarRadiation.dat");
    for (std::size_t k = 1; k < lines.size(); ++k) {
      std::vector<std::string> fields;
      std::stringstream in(lines[k]);
      for (std::string part; std::getline(in, part, ',');) fields.push_back(part);
      lines[k] = fields.at(0) + "," + fields.at(1) + "," + std::to_string(std::stod(fields.at(2)) * 1000) + "," +
                 std::to_string(std::stod(fields.at(3)) * 1000);
    }
    copy.writeInputLines("SolarRadiation.dat", lines);
  };
  const struct {
    const char* name;
    const char* configuration;
    std::function<void(ExampleCopy&)> change;
    std::string named;  // how the message goes on
  } cases[] = {
      {"a groundwater discharge of 1e-9 (Crank-Nicolson)", "config.xml", groundwaterTrickle,
       "out/2D_Temperature.csv holds -42.9806 degrees C at node 0, time step 1 (line 1, value 2), the first of "
       "1780 temperatures outside -5 to 100 degrees C (1780 in out/2D_Temperature.csv)."},
      {"radiation x 1000 (physical scheme)", "config_physical.xml", thousandSuns, "out/2D_Temperature.csv holds "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ExampleCopy copy(c.configuration);
    if (std::string(c.configuration) == "config_physical.xml") {  // its own inputs, as in/
      fs::remove_all(copy.path() / "in");
      fs::copy(kExamples / "in_physical", copy.path() / "in", fs::copy_options::recursive);
      copy.replaceInConfig("folder=\"in_physical\"", "folder=\"in\"");
    }
    c.change(copy);
    const auto result = copy.run();
    EXPECT_EQ(result.exitStatus, 2) << result.console;
    const std::string message = kRefused + "The results hold water temperatures no river has: " + c.named;
    EXPECT_NE(result.console.find(message), std::string::npos) << result.console;
    EXPECT_NE(result.log.find(message), std::string::npos);
    EXPECT_TRUE(copy.hasResult("2D_Temperature.csv")) << "the files are kept for inspection";
  }
}

// A run that cannot write a result file ends with that failure, console and log: the
// path, the system's reason and the files that were written; not with the heat budget
// or "End of Simulation...", which tell of a finished run.
TEST(RunEndings, AResultFileThatCannotBeWrittenEndsWithTheFailure) {
  for (const char* configuration : {"config.xml", "config_physical.xml"}) {
    SCOPED_TRACE(configuration);
    ExampleCopy copy(configuration);
    fs::copy(kExamples / "in_physical", copy.path() / "in_physical", fs::copy_options::recursive);
    fs::create_directory(copy.path() / "out" / "2D_Temperature.csv");  // the file cannot take its name
    const auto result = copy.run();
    EXPECT_EQ(result.exitStatus, 2);
    const std::string failure = "Cannot write the output file: out/2D_Temperature.csv (Is a directory)\n";
    EXPECT_NE(result.log.find(failure), std::string::npos);
    EXPECT_NE(result.console.find(failure), std::string::npos);
    EXPECT_NE(result.log.find("Finished Writing Output file: out/2D_EnergyFlux.csv\n"), std::string::npos);
    // The last line, console and log: what failed and why, then every file written.
    const std::string lastLine = result.log.substr(result.log.rfind('\n', result.log.size() - 2) + 1);
    EXPECT_EQ(lastLine.rfind("The run ends without all its result files: out/2D_Temperature.csv (Is a directory) "
                             "could not be written. Written: out/2D_EnergyFlux.csv",
                             0),
              0u)
        << lastLine;
    EXPECT_TRUE(lastLine.ends_with(". A result file not written keeps what was there before.\n")) << lastLine;
    if (std::string(configuration) == "config_physical.xml") {
      EXPECT_NE(lastLine.find(", out/2D_BedConduction.csv"), std::string::npos) << lastLine;
    }
    EXPECT_NE(result.console.find(lastLine + "\nHit any key"), std::string::npos) << result.console;
    EXPECT_EQ(result.log.find("End of Simulation..."), std::string::npos);
    EXPECT_EQ(result.log.find("Heat budget"), std::string::npos);
  }
}

// What a run would block on or could not keep is refused at once: a FIFO or a device at
// the configuration, at an input file or at log.txt; and a whole number of the
// configuration beyond 32 bits, which would wrap.
TEST(RunEndings, WhatWouldBlockOrWrapIsRefusedAtOnce) {
  const bool superuser = geteuid() == 0;
  const struct {
    const char* name;
    const char* path;  // made a FIFO, or a device when superuser is set
    bool device;
    std::string said;  // on the console
  } cases[] = {
      {"a FIFO at the configuration", "config.xml", false, "can't open config.xml: it is a FIFO, not a file"},
      {"a FIFO at an input file", "in/Weather.dat", false,
       kRefused + "in/Weather.dat is a FIFO, not a file: the run reads its input files whole"},
      {"a device at an input file", "in/Morphology.dat", true,
       kRefused + "in/Morphology.dat is a character device, not a file"},
      {"a FIFO at log.txt", "log.txt", false, kRefused + "log.txt in "},
      {"a start date beyond 32 bits", "", false,
       kRefused + "configuration element Temporal_Domain, attribute 1 (start, the start date) holds \"2147483648\", "
                  "a whole number beyond -2147483648 to 2147483647"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ExampleCopy copy;
    if (!*c.path) copy.replaceInConfig("start=\"20260715\"", "start=\"2147483648\"");
    copy.writeConfig();
    if (*c.path) {
      const fs::path at = copy.path() / c.path;
      fs::remove(at);
      if (c.device && !superuser) continue;  // creating a device needs the superuser
      const int made = c.device ? mknod(at.c_str(), S_IFCHR | 0666, makedev(1, 5)) : mkfifo(at.c_str(), 0666);
      ASSERT_EQ(made, 0) << at;
    }
    testing::ProgramProcess run(copy.path(), testing::ProcessOptions{.arguments = {"config.xml"}});
    ASSERT_EQ(run.waitForExit(std::chrono::seconds(30)), 2) << "the run waited on " << c.path;
    EXPECT_NE(run.console().find(c.said), std::string::npos) << run.console();
    EXPECT_FALSE(copy.hasResult("2D_Temperature.csv"));
  }
}

// A log that can no longer be written part way through a run (a full working folder;
// here log.txt is made a folder while the run is held) is said on the console, once, and
// the run ends with 2 although its result files are complete.
TEST(RunEndings, ALogThatCannotBeWrittenEndsTheRunWithTwo) {
  ExampleCopy copy("config_rk.xml");
  fs::remove_all(copy.path() / "in");
  fs::copy(kExamples / "in_minutely", copy.path() / "in", fs::copy_options::recursive);
  copy.replaceInConfig("folder=\"in_minutely\"", "folder=\"in\"");
  copy.writeConfig();
  testing::ProgramProcess run(copy.path(), testing::ProcessOptions{.arguments = {"config.xml"}});
  const fs::path log = copy.path() / "log.txt";
  ASSERT_TRUE(testing::waitUntil(
      [&] { return readWholeFile(log).find("\n20 time step out of") != std::string::npos || run.ended(); }));
  ASSERT_FALSE(run.ended()) << "the run ended before its log could be taken away";
  run.signal(SIGSTOP);
  fs::rename(log, copy.path() / "log-before.txt");
  fs::create_directory(log);
  run.signal(SIGCONT);
  ASSERT_EQ(run.waitForExit(), 2);
  const std::string console = run.console();
  const std::string warning =
      "Warning: log.txt cannot be written (Is a directory): this run's log is incomplete, and the run ends with "
      "status 2.\n";
  const std::size_t at = console.find(warning);
  EXPECT_NE(at, std::string::npos) << console.substr(console.size() > 400 ? console.size() - 400 : 0);
  EXPECT_EQ(console.find(warning, at + 1), std::string::npos) << "said once";
  EXPECT_NE(console.find("End of Simulation..."), std::string::npos) << "the results are complete";
  EXPECT_TRUE(copy.hasResult("2D_Temperature.csv"));
}

TEST(RunEndings, TheLengthCheckStopSaysWhatItFound) {
  ExampleCopy copy;
  std::vector<std::string> radiation = copy.inputLines("SolarRadiation.dat");
  radiation.resize(25);  // the header and the day before: no line for the run's date
  copy.writeInputLines("SolarRadiation.dat", radiation);
  const auto result = copy.run();
  EXPECT_EQ(result.exitStatus, 2);
  const std::string legacy = "SolarRadiation.dat data entries/rows should be equal totTime param in config\n";
  const std::string found =
      "The run stops: for the dates 20260715 to 20260715 Weather.dat gave 25 rows and SolarRadiation.dat 1 "
      "(counted as read, with the copies the reading adds); SolarRadiation.dat must give exactly one row more "
      "than Weather.dat, which it does when both files hold a line for the same hours. SolarRadiation.dat has no "
      "line for these dates.\n";
  EXPECT_NE(result.log.find(legacy + found), std::string::npos) << result.log;
  EXPECT_NE(result.console.find("\n\n" + found + "\nHit any key and then press enter to close.\n"),
            std::string::npos)
      << result.console;
  EXPECT_EQ(result.console.find(legacy), std::string::npos);  // the legacy line stays in the log only
  EXPECT_FALSE(copy.hasResult("2D_Temperature.csv"));
}

// When both files hold lines for the dates, the stop names the first line at which they
// part: a line missing in one of them, or one file ending before the other.
TEST(RunEndings, TheLengthCheckStopNamesWhereTheFilesPart) {
  const struct {
    const char* file;
    int lineRemoved;
    const char* parting;
  } cases[] = {
      {"SolarRadiation.dat", 31,
       " The files part at Weather.dat line 31, 20260715 hour 5, against SolarRadiation.dat line 31, 20260715 "
       "hour 6.\n"},
      {"Weather.dat", 49,
       " Weather.dat ends after its line 48; SolarRadiation.dat goes on at line 49, 20260715 hour 23.\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.parting);
    ExampleCopy copy;
    std::vector<std::string> lines = copy.inputLines(c.file);
    lines.erase(lines.begin() + (c.lineRemoved - 1));
    copy.writeInputLines(c.file, lines);
    const auto result = copy.run();
    EXPECT_EQ(result.exitStatus, 2);
    EXPECT_NE(result.console.find(c.parting), std::string::npos) << result.console;
    EXPECT_NE(result.log.find(c.parting), std::string::npos);
  }
}

// Each case changes one value of the example reach; the refusal names the file, the line
// as the file counts it, the column, the value and the range.
TEST(RunEndings, ImpossibleValuesAreRefusedNamingLineColumnAndRange) {
  const struct {
    const char* file;  // "" for the configuration
    int line, field;
    std::string value;
    std::string reason;
    const char* configuration = "config.xml";
    std::string configFrom = "", configTo = "";
  } cases[] = {
      {"Weather.dat", 26, 5, "10", "Weather.dat line 26, column 5 (cloud cover): the value 10 lies outside 0 to 1"},
      {"Weather.dat", 49, 6, "100.5", "Weather.dat line 49, column 6 (relative humidity): the value 100.5 lies "
                                      "outside 0 to 100 %"},
      {"Weather.dat", 30, 6, "-1", "Weather.dat line 30, column 6 (relative humidity): the value -1"},
      {"Weather.dat", 27, 4, "-0.5", "Weather.dat line 27, column 4 (wind speed): the value -0.5 lies outside the "
                                     "values from 0 m/s up"},
      {"Weather.dat", 28, 3, "-500", "Weather.dat line 28, column 3 (air temperature, degrees F): the value -500 "
                                     "lies outside the temperatures above absolute zero, -459.67 degrees F"},
      {"Weather.dat", 29, 7, "120", "Weather.dat line 29, column 7 (upstream water temperature): the value 120 lies "
                                    "outside -5 to 100 degrees C"},
      {"SolarRadiation.dat", 26, 3, "-5", "SolarRadiation.dat line 26, column 3 (direct radiation): the value -5"},
      {"SolarRadiation.dat", 40, 4, "-1", "SolarRadiation.dat line 40, column 4 (diffuse radiation): the value -1"},
      {"BedData.dat", 3, 4, "150", "BedData.dat line 3, column 4 (groundwater temperature): the value 150 lies "
                                   "outside -5 to 100 degrees C"},
      // The physical scheme interpolates the groundwater temperature along the reach.
      {"BedData.dat", 4, 4, "-6", "BedData.dat line 4, column 4 (groundwater temperature): the value -6", "config.xml",
       "methodology=\"1\"", "methodology=\"4\""},
      {"ShadingPercent.dat", 3, 3, "1.5", "ShadingPercent.dat line 3, column 3 (shade fraction): the value 1.5 "
                                          "lies outside 0 to 1",
       "config.xml", "shadingMethod=\"1\"", "shadingMethod=\"2\""},
      {"ShadingPercent.dat", 2, 4, "-0.1", "ShadingPercent.dat line 2, column 4 (sky view factor): the value -0.1",
       "config.xml", "shadingMethod=\"1\"", "shadingMethod=\"2\""},
      {"Inflow.dat", 3, 5, "150", "Inflow.dat line 3, column 5 (temperature of inflow 2): the value 150 lies "
                                  "outside -5 to 100 degrees C",
       "config_explicit.xml"},
      {"", 0, 0, "", "The latitude (first value of Shading_inputs) is -121; it must lie between -90 and 90 degrees",
       "config.xml", "latitude=\"47.2\"", "latitude=\"-121\""},
      {"", 0, 0, "", "The longitude (second value of Shading_inputs) is 400; it must lie between -180 and 360",
       "config.xml", "longitude=\"8.3\"", "longitude=\"400\""},
      {"", 0, 0, "", "The time zone (fifth value of Shading_inputs) is 15; it must lie between -12 and 14 hours",
       "config.xml", "timeZone=\"2\"", "timeZone=\"15\""},
      {"", 0, 0, "", "The initial water temperature (sixth value of Temporal_Domain) is 140; it must lie between -5 "
                     "and 100 degrees C",
       "config.xml", "initialTemperature=\"14.0\"", "initialTemperature=\"140\""},
      // Refusals of a line name it as the file counts its lines, never as a data row.
      {"BedData.dat", 4, 5, "Sand", "BedData.dat line 4 (key 3): unknown sediment class \"Sand\""},
      {"Morphology.dat", 4, 2, "100", "Morphology.dat line 4 (key 3): distance 100 is not greater than"},
      {"Time.dat", 5, 2, "0", "Time.dat line 5 (step 3): unsteady step 0 is below the step 1440",
       "config_explicit.xml"},
      // The explicit scheme's depth needs a positive bed slope: the lines that give it are named.
      {"Morphology.dat", 2, 7, "-0.01", "at every unsteady node (Morphology.dat lines 2 and 3 give the values at node 1)",
       "config_explicit.xml"},
      // Every methodology reads the method codes: refused before the run, not warned about at every call.
      {"", 0, 0, "", "The sensible heat method (tenth value of Shading_inputs) is 4; it must be 1, 2 or 3",
       "config.xml", "sensibleHeat=\"1\"", "sensibleHeat=\"4\""},
      {"", 0, 0, "", "The shading method (fifth value of Temporal_Domain) is 0; it must be 1 or 2",
       "config_explicit.xml", "shadingMethod=\"1\"", "shadingMethod=\"0\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    ExampleCopy copy(c.configuration);
    if (*c.file != '\0') copy.setField(c.file, c.line, c.field, c.value);
    if (!c.configFrom.empty()) copy.replaceInConfig(c.configFrom, c.configTo);
    expectRefusedBeforeAnyWork(copy, copy.run(), c.reason);
  }
}

// Values the run never reaches are not refused: the fine-grid schemes read one forcing
// row per time step and one groundwater temperature, shading method 1 never reads
// ShadingPercent.dat, and only the explicit and physical schemes read the inflow
// temperatures.
TEST(RunEndings, ValuesTheRunDoesNotReachAreNotRefused) {
  ExampleCopy copy;
  copy.replaceInConfig("timeSteps=\"24\"", "timeSteps=\"2\"");
  copy.setField("Weather.dat", 28, 5, "10");  // forcing row 2
  copy.setField("ShadingPercent.dat", 3, 3, "1.5");
  copy.setField("Inflow.dat", 3, 5, "150");
  copy.setField("Weather.dat", 20, 5, "10");  // the day before the run
  copy.setField("BedData.dat", 4, 4, "150");  // the fine-grid schemes read line 3 only
  const auto result = copy.run();
  EXPECT_EQ(result.exitStatus, 1) << result.console;
  EXPECT_TRUE(copy.hasResult("2D_Temperature.csv"));
}

// The sediment depth is read where a node's interpolation reads it, and only by the
// schemes whose bed conduction divides by it; Inflow.dat is read in its node row (the
// node numbers) and its step rows up to the forcing rows of the run.
TEST(RunEndings, OnlyTheValuesASchemeReadsAreRefused) {
  const struct {
    const char* what;
    const char* configuration;
    void (*change)(ExampleCopy&);
  } cases[] = {
      {"sediment depth 0 everywhere, explicit scheme", "config_explicit.xml",
       [](ExampleCopy& copy) {
         for (int line = 2; line <= 8; ++line) copy.setField("BedData.dat", line, 3, "0");
       }},
      {"a BedData.dat row beyond the last node's segment", "config.xml",
       [](ExampleCopy& copy) {
         std::vector<std::string> bed = copy.inputLines("BedData.dat");
         bed.push_back("8,2600,0.5,10.5,gravel,25,12,0.12");
         bed.push_back("9,3000,0,10.5,gravel,25,12,0.12");
         copy.writeInputLines("BedData.dat", bed);
       }},
      {"a BedData.dat row between two nodes that no node's segment ends at", "config.xml",
       [](ExampleCopy& copy) {
         std::vector<std::string> bed = copy.inputLines("BedData.dat");
         bed.insert(bed.begin() + 5, {"41,1000.3,0,10.5,sand,4,0.8,0.25", "42,1000.6,0.35,10.5,sand,4,0.8,0.25"});
         copy.writeInputLines("BedData.dat", bed);
       }},
      {"1e309 in Inflow.dat's node row and in a step row after the run", "config_explicit.xml",
       [](ExampleCopy& copy) {
         copy.setField("Inflow.dat", 2, 4, "1e309");  // the node row's discharge of inflow 2
         copy.setField("Inflow.dat", 28, 4, "1e309");  // step 25: the run has 25 forcing rows
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ExampleCopy copy(c.configuration);
    c.change(copy);
    const auto result = copy.run();
    EXPECT_EQ(result.exitStatus, 1) << result.console;
    EXPECT_EQ(result.console.find(kRefused), std::string::npos) << result.console;
  }
}

// A sediment depth that only the extension of the last segment beyond the last line
// takes to zero or below is refused before the run, naming the two lines it extends.
TEST(RunEndings, ASedimentDepthExtendedToZeroAtANodeIsRefused) {
  for (const char* methodology : {"1", "3", "4"}) {
    SCOPED_TRACE(methodology);
    ExampleCopy copy;
    copy.replaceInConfig("methodology=\"1\"", std::string("methodology=\"") + methodology + "\"");
    copy.setField("BedData.dat", 8, 2, "1800");
    copy.setField("BedData.dat", 8, 3, "0.05");  // from 0.4 m at 1500 m: -0.18 m at 2000 m
    expectRefusedBeforeAnyWork(copy, copy.run(),
                               "BedData.dat lines 7 and 8, column 3 (sediment depth): the depths 0.4 m at distance "
                               "1500 m and 0.05 m at distance 1800 m, extended to the node at");
  }
}

// Dates that are no calendar day and hours outside 0 to 23, in the forcing lines the run
// reads or in the configuration, are refused before the run.
TEST(RunEndings, DatesAndHoursOffTheCalendarAreRefused) {
  const struct {
    const char* configuration;
    void (*change)(ExampleCopy&);
    const char* reason;
  } cases[] = {
      {"config.xml", [](ExampleCopy& copy) { copy.setField("Weather.dat", 30, 2, "24"); },
       "Weather.dat line 30, column 2 (hour): the hour 24 lies outside 0 to 23"},
      {"config.xml", [](ExampleCopy& copy) { copy.setField("SolarRadiation.dat", 31, 2, "-1"); },
       "SolarRadiation.dat line 31, column 2 (hour): the hour -1 lies outside 0 to 23"},
      {"config.xml",
       [](ExampleCopy& copy) {
         copy.replaceInConfig("end=\"20260715\"", "end=\"20260801\"");
         copy.setField("Weather.dat", 30, 1, "20260732");
         copy.setField("SolarRadiation.dat", 30, 1, "20260732");
       },
       "Weather.dat line 30, column 1 (date): 20260732 is not a calendar day (YYYYMMDD)"},
      {"config.xml", [](ExampleCopy& copy) { copy.replaceInConfig("end=\"20260715\"", "end=\"20260732\""); },
       "The end date (second value of Temporal_Domain) is 20260732, not a calendar day (YYYYMMDD)."},
      {"config_explicit.xml",
       [](ExampleCopy& copy) { copy.replaceInConfig("startHour=\"0\"", "startHour=\"24\""); },
       "The start hour (fourth value of Temporal_Domain) is 24; it must lie between 0 and 23."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    ExampleCopy copy(c.configuration);
    c.change(copy);
    expectRefusedBeforeAnyWork(copy, copy.run(), c.reason);
  }
}

// Lines whose hours do not follow the line before, and a Weather.dat and a
// SolarRadiation.dat line of the same forcing row whose hours differ, are warned about
// naming both lines; the run reads them by their order, as before.
TEST(RunEndings, ForcingHoursThatDisagreeAreWarnedAboutNamingBothLines) {
  ExampleCopy copy;
  copy.setField("SolarRadiation.dat", 30, 2, "9");
  const auto result = copy.run();
  EXPECT_EQ(result.exitStatus, 1) << result.console;
  for (const char* warning :
       {"Warning: SolarRadiation.dat line 30 (20260715 hour 9) does not follow line 29 (20260715 hour 3); the forcing "
        "rows are taken in the order of the lines, whatever their hours.\n",
        "Warning: SolarRadiation.dat line 31 (20260715 hour 5) does not follow line 30 (20260715 hour 9)",
        "Warning: Weather.dat line 30 (20260715 hour 4) and SolarRadiation.dat line 30 (20260715 hour 9) give the same "
        "forcing row; both files must hold a line for the same hours.\n"}) {
    EXPECT_NE(result.console.find(warning), std::string::npos) << warning << "\n" << result.console;
    EXPECT_NE(result.log.find(warning), std::string::npos) << warning;
  }
}

// An hour far outside the clock, the largest 32-bit one, is refused naming its line,
// never computed with beyond its range on the way.
TEST(RunEndings, TheLargestHourIsRefusedNamingItsLine) {
  ExampleCopy copy;
  copy.setField("SolarRadiation.dat", 30, 2, "2147483647");
  const auto result = copy.run();
  EXPECT_EQ(result.exitStatus, 2) << result.console;
  EXPECT_NE(result.console.find("SolarRadiation.dat line 30"), std::string::npos) << result.console;
  EXPECT_NE(result.console.find("2147483647"), std::string::npos) << result.console;
}

// Shading method 1 reads DEM.txt's grid as its header sizes it: a file that holds more
// or fewer values, or ends within its header, is refused naming the counts.
TEST(RunEndings, ADemGridOfAnotherSizeThanItsHeaderIsRefused) {
  const struct {
    void (*change)(std::vector<std::string>& lines);
    const char* reason;
  } cases[] = {
      {[](std::vector<std::string>& lines) { lines.back() += " 5.5"; },
       "DEM.txt holds 1887 values after its header where ncols x nrows = 46 x 41 = 1886 are read"},
      {[](std::vector<std::string>& lines) { lines.back() = lines.back().substr(0, lines.back().rfind(' ')); },
       "DEM.txt holds 1885 values after its header where ncols x nrows = 46 x 41 = 1886 are read"},
      {[](std::vector<std::string>& lines) { lines.resize(4); }, "DEM.txt: the header ends before its six pairs"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    ExampleCopy copy;
    std::vector<std::string> lines = copy.inputLines("DEM.txt");
    c.change(lines);
    copy.writeInputLines("DEM.txt", lines);
    expectRefusedBeforeAnyWork(copy, copy.run(), c.reason);
  }
}

// A number followed by other text is read as the number, as before, and warned about
// with the file, line, column and the text: a semicolon, a unit, a fraction where
// Time.dat's whole unsteady steps are read.
TEST(RunEndings, TextAfterANumberIsWarnedAbout) {
  const struct {
    const char* configuration;
    const char* file;
    int line, field;
    const char* value;
    const char* warning;
  } cases[] = {
      {"config.xml", "Weather.dat", 30, 4, "1;5",
       "Warning: Weather.dat line 30 column 4 holds \"1;5\": the number is read and \";5\" after it is not.\n"},
      {"config.xml", "BedData.dat", 3, 4, "10.5°C",
       "Warning: BedData.dat line 3 column 4 holds \"10.5°C\": the number is read and \"°C\" after it is not.\n"},
      {"config_explicit.xml", "Time.dat", 4, 2, "1440.5",
       "Warning: Time.dat line 4 column 2 holds \"1440.5\": the number is read and \".5\" after it is not.\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.warning);
    ExampleCopy copy(c.configuration);
    copy.setField(c.file, c.line, c.field, c.value);
    const auto result = copy.run();
    EXPECT_EQ(result.exitStatus, 1) << result.console;
    EXPECT_NE(result.console.find(c.warning), std::string::npos) << result.console;
    EXPECT_NE(result.log.find(c.warning), std::string::npos);
  }
}

// A kept line with one field too many: warned about right after Weather.dat is read,
// console and log; the values are taken by position as before, so the results match.
TEST(RunEndings, IrregularLinesAreWarnedAboutWithResultsUnchanged) {
  ExampleCopy plain;
  ASSERT_EQ(plain.run().exitStatus, 1);
  ExampleCopy copy;
  std::vector<std::string> weather = copy.inputLines("Weather.dat");
  weather[29] += ",9";
  copy.writeInputLines("Weather.dat", weather);
  const auto result = copy.run();
  EXPECT_EQ(result.exitStatus, 1);
  const std::string warning =
      "Warning: Weather.dat line 30 has 9 fields where 8 are read; values are taken by position, so later columns "
      "may be shifted.\n";
  EXPECT_NE(result.console.find("SolarRadiation.txt reading done\n\n" + warning + "Reading DEM.txt file"),
            std::string::npos)
      << result.console;
  EXPECT_NE(result.log.find(warning), std::string::npos);
  EXPECT_EQ(copy.result("2D_Temperature.csv"), plain.result("2D_Temperature.csv"));

  // A quoted number followed by other characters: warned about before anything is read.
  ExampleCopy comma;
  comma.replaceInConfig("initialTemperature=\"14.0\"", "initialTemperature=\"14,0\"");
  const auto configured = comma.run();
  EXPECT_EQ(configured.exitStatus, 1);
  const std::string configWarning =
      "Warning: configuration element Temporal_Domain, attribute 6 (initialTemperature, the initial water "
      "temperature) holds \"14,0\", which reads as 14.\n";
  EXPECT_EQ(configured.console.rfind(configWarning + "Reading SolarRadiation.dat file", 0), 0u)
      << configured.console;
  EXPECT_EQ(configured.log.rfind(std::string(79, '=') + "\n" + configWarning, 0), 0u) << configured.log;
  EXPECT_EQ(comma.result("2D_Temperature.csv"), plain.result("2D_Temperature.csv"));
}

}  // namespace
}  // namespace calvora

namespace calvora {
namespace {

// Text where a number is read, an empty line among the kept lines and a last line
// without a line break: each warned about, console and log, after its own file.
TEST(RunEndings, EveryKindOfIrregularLineIsWarnedAboutAfterItsFile) {
  ExampleCopy copy;
  copy.setField("Weather.dat", 31, 5, "nan");
  std::vector<std::string> weather = copy.inputLines("Weather.dat");
  weather.insert(weather.begin() + 35, "");  // becomes line 36
  copy.writeInputLines("Weather.dat", weather);
  std::string percent = readWholeFile(copy.path() / "in" / "ShadingPercent.dat");
  percent.pop_back();
  writeWholeFile(copy.path() / "in" / "ShadingPercent.dat", percent);
  const auto result = copy.run();
  EXPECT_EQ(result.exitStatus, 1) << result.console;
  const std::string weatherWarnings =
      "Warning: Weather.dat line 31 column 5 holds \"nan\" where a number is read; the value of the line before is "
      "used.\n"
      "Warning: Weather.dat line 36 is empty; the reading passes over it to the next line, whose first field it "
      "takes as the key.\n";
  const std::string percentWarning =
      "Warning: ShadingPercent.dat does not end with a line break, so its last line (line " +
      std::to_string(copy.inputLines("ShadingPercent.dat").size()) +
      ") is taken as the end of the file and not read as a data row.\n";
  const std::size_t weatherAt = result.console.find("reading done\n\n" + weatherWarnings + "Reading DEM.txt");
  const std::size_t percentAt = result.console.find(percentWarning);
  EXPECT_NE(weatherAt, std::string::npos) << result.console;
  EXPECT_NE(percentAt, std::string::npos) << result.console;
  EXPECT_LT(weatherAt, percentAt);
  EXPECT_NE(result.log.find(weatherWarnings), std::string::npos);
  EXPECT_NE(result.log.find(percentWarning), std::string::npos);
}

// The explicit scheme on the first 200 m of the example reach (three unsteady nodes, the
// tributaries moved onto it, fixed shading), with the weather and radiation of the run's
// day only. Its time axis takes one Time.dat row per weather row but the last, whose
// point is the end of the run: the usual Time.dat, one line per Weather.dat line, runs.
// A first weather row of 100 % humidity is a point of the axis that no unsteady step
// reaches exactly, so the Bowen ratio of sensible-heat method 2 stays defined and the
// run goes ahead.
TEST(RunEndings, ExplicitSchemeRunsWithOneTimeLinePerWeatherLine) {
  ExampleCopy copy("config_explicit.xml");
  copy.replaceInConfig("nodes=\"2000\"", "nodes=\"200\"");
  copy.replaceInConfig("sensibleHeat=\"1\"", "sensibleHeat=\"2\"");
  copy.replaceInConfig("shadingMethod=\"1\"", "shadingMethod=\"2\"");
  copy.setField("Inflow.dat", 2, 5, "50");
  copy.setField("Inflow.dat", 2, 7, "150");
  for (const char* file : {"Weather.dat", "SolarRadiation.dat"}) {
    std::vector<std::string> lines = copy.inputLines(file);
    lines.erase(lines.begin() + 49, lines.end());
    lines.erase(lines.begin() + 1, lines.begin() + 25);
    copy.writeInputLines(file, lines);
  }
  copy.setField("Weather.dat", 2, 6, "100");
  std::vector<std::string> time = copy.inputLines("Time.dat");
  ASSERT_EQ(time.size(), 26u);  // the header and steps 0 .. 24
  time.pop_back();              // steps 0 .. 23: one line per weather line
  copy.writeInputLines("Time.dat", time);
  const auto result = copy.run();
  EXPECT_EQ(result.exitStatus, 1) << result.console;
  EXPECT_EQ(result.console.find(kRefused), std::string::npos) << result.console;
  EXPECT_TRUE(copy.hasResult("2D_Hourly_Temperature.csv"));

  // One Time.dat line fewer is refused, naming the count the axis needs.
  time.pop_back();
  copy.writeInputLines("Time.dat", time);
  const auto shorter = copy.run();
  EXPECT_EQ(shorter.exitStatus, 2);
  EXPECT_NE(shorter.log.find(kRefused + "Time.dat has 24 rows with a step up to the time step count; the time "
                                        "axis needs one per weather row but the last, 25."),
            std::string::npos)
      << shorter.log;
}

}  // namespace
}  // namespace calvora
